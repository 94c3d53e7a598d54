#pragma once

// The rotating attacher: a picture that sits on one physics point and points at a second, the
// base of the surface, spring and wheel attachers. Positions in pixels (y down), rotation in
// degrees, clockwise on screen. Both points are shared vectors of physics objects, owned by them;
// the attacher drops them on dispose().

#include "keltoengine/graphics/DisplayAttacher.hpp"

namespace keltoengine {

// Position from the anchor, rotation from the direction anchor -> anchor2: degrees from +x
// towards +y (clockwise on screen), in [-180, 180), times `multiplier` plus `offset`. A picture
// drawn level, front to the right, stays along the line between the two points.
class DisplayAttacher2 : public DisplayAttacher {
  public:
    double multiplier = 1;
    double offset = 0;

    DisplayAttacher2(std::shared_ptr<AttachableDisplay> disp, std::shared_ptr<MyVector> anchor,
                     std::shared_ptr<MyVector> anchor2, double offset = 0, double multiplier = 1);

    void update() override;
    void dispose() override;

  protected:
    std::shared_ptr<MyVector> anchor2;
};

}  // namespace keltoengine

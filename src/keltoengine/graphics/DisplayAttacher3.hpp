#pragma once

// A picture whose place and turn come from different points: the tank's body and turret sit on
// their own centre particles but turn with the line from the rear wheel to the front wheel, so
// they lean as the wheels on the ground do. Positions in pixels (y down), rotation in degrees,
// clockwise on screen. The three vectors are shared with the particles that own them; dispose()
// drops them.

#include "keltoengine/graphics/DisplayAttacher.hpp"

namespace keltoengine {

// The rotation is the direction anchor2 -> anchor3 (as DisplayAttacher2) times the multiplier
// plus the offset.
class DisplayAttacher3 : public DisplayAttacher {
  public:
    DisplayAttacher3(std::shared_ptr<AttachableDisplay> disp, std::shared_ptr<MyVector> anchor,
                     std::shared_ptr<MyVector> anchor2, std::shared_ptr<MyVector> anchor3,
                     double offset = 0, double multiplier = 1);

    void update() override;
    void dispose() override;

  private:
    double multiplier = 1;
    double offset = 0;
    std::shared_ptr<MyVector> anchor2;
    std::shared_ptr<MyVector> anchor3;
};

}  // namespace keltoengine

#pragma once

#include "keltoengine/graphics/DisplayAttacher.hpp"

namespace keltoengine {

// Position from one point, rotation from two others: the tank's body sits on its centre
// particle but turns with the line from the rear wheel to the front wheel. The rotation is the
// direction anchor2 -> anchor3 (as DisplayAttacher2) times the multiplier plus the offset.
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

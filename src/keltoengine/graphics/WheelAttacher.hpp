#pragma once

// A picture that spins with a wheel: the tank's wheels and the level's rolling balls. It sits on
// the wheel's centre and turns with the wheel's rim, so the picture shows the wheel's spin, not
// the direction it travels. Position in pixels (y down), rotation in degrees, clockwise on
// screen. The attacher holds the wheel itself (for its angle) and the wheel's pos vector; both
// are the physics world's, and dispose() drops them.

#include "keltoengine/graphics/DisplayAttacher2.hpp"

namespace keltoengine {

class WheelParticle;

// Position from the wheel's centre, rotation from the wheel's angle (the bearing of its rim
// point: 0 straight up, 90 to the right) times the multiplier plus the offset. A new wheel's rim
// starts to the right, so its picture starts turned by 90 degrees.
class WheelAttacher : public DisplayAttacher2 {
  public:
    WheelAttacher(std::shared_ptr<AttachableDisplay> disp, std::shared_ptr<WheelParticle> wheel,
                  double offset = 0, double multiplier = 1);

    void update() override;
    void dispose() override;

  protected:
    std::shared_ptr<WheelParticle> wheel;
};

}  // namespace keltoengine

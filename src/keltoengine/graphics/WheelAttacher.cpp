/*
 * Moves a display to a wheel's centre and sets its rotation from the wheel's own angle, not from a
 * second point.
 */
#include "keltoengine/graphics/WheelAttacher.hpp"

#include "keltoengine/graphics/AttachableDisplay.hpp"
#include "keltoengine/particles/WheelParticle.hpp"

namespace keltoengine {

// The base is initialised before the wheel member, so pos is read before the pointer is moved
// from.
WheelAttacher::WheelAttacher(std::shared_ptr<AttachableDisplay> disp,
                             std::shared_ptr<WheelParticle> wheel, double offset, double multiplier)
    : DisplayAttacher2(std::move(disp), wheel ? wheel->pos : nullptr, nullptr, offset, multiplier),
      wheel(std::move(wheel)) {}

void WheelAttacher::update() {
    // Skips DisplayAttacher2's update, which needs the anchor2 left null here.
    DisplayAttacher::update();
    if (!disp || !wheel) return;
    disp->rotation(wheel->angle() * multiplier + offset);
}

void WheelAttacher::dispose() {
    DisplayAttacher2::dispose();
    wheel.reset();
}

}  // namespace keltoengine

/*
 * Places a display on one point and turns it by the line between two others, reading all three at
 * each update. The base class handles the position; the rotation is set here afterwards.
 */
#include "keltoengine/graphics/DisplayAttacher3.hpp"

#include "keltoengine/graphics/AttachableDisplay.hpp"

namespace keltoengine {

DisplayAttacher3::DisplayAttacher3(std::shared_ptr<AttachableDisplay> disp,
                                   std::shared_ptr<MyVector> anchor,
                                   std::shared_ptr<MyVector> anchor2,
                                   std::shared_ptr<MyVector> anchor3, double offset,
                                   double multiplier)
    : DisplayAttacher(std::move(disp), std::move(anchor)),
      multiplier(multiplier),
      offset(offset),
      anchor2(std::move(anchor2)),
      anchor3(std::move(anchor3)) {}

void DisplayAttacher3::update() {
    DisplayAttacher::update();
    // anchor is not needed for the turn: if it is null, the base update moves nothing but the
    // rotation is still set.
    if (!disp || !anchor2 || !anchor3) return;
    disp->rotation(anchor2->angleTo(*anchor3) * multiplier + offset);
}

// Once the base call has dropped disp, a later update() does nothing.
void DisplayAttacher3::dispose() {
    DisplayAttacher::dispose();
    anchor2.reset();
    anchor3.reset();
}

}  // namespace keltoengine

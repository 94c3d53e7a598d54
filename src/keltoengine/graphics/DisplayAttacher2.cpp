/*
 * Adds a rotation to the base class's move, worked out afresh at each update from where the two
 * points are now.
 */
#include "keltoengine/graphics/DisplayAttacher2.hpp"

#include "keltoengine/graphics/AttachableDisplay.hpp"

namespace keltoengine {

DisplayAttacher2::DisplayAttacher2(std::shared_ptr<AttachableDisplay> disp,
                                   std::shared_ptr<MyVector> anchor,
                                   std::shared_ptr<MyVector> anchor2, double offset,
                                   double multiplier)
    : DisplayAttacher(std::move(disp), std::move(anchor)),
      multiplier(multiplier),
      offset(offset),
      anchor2(std::move(anchor2)) {}

void DisplayAttacher2::update() {
    DisplayAttacher::update();
    // The base update's early return only ends that call, so disp and anchor are tested again.
    // Without anchor2 the picture still moves but keeps its rotation.
    if (!disp || !anchor || !anchor2) return;
    // The offset is not scaled: a direction of 90 with multiplier 0.5 and offset 10 gives 55.
    disp->rotation(anchor->angleTo(*anchor2) * multiplier + offset);
}

void DisplayAttacher2::dispose() {
    DisplayAttacher::dispose();
    anchor2.reset();
}

}  // namespace keltoengine

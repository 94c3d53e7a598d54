/*
 * Copies an anchor's current position plus an offset to a display on each update, and lets go of
 * both on dispose. The derived attachers run this update first and then add a rotation.
 */
#include "keltoengine/graphics/DisplayAttacher.hpp"

#include "keltoengine/core/KeltoObject.hpp"
#include "keltoengine/graphics/AttachableDisplay.hpp"

namespace keltoengine {

DisplayAttacher::DisplayAttacher(std::shared_ptr<AttachableDisplay> disp,
                                 std::shared_ptr<MyVector> anchor, double xOffset, double yOffset)
    : disp(std::move(disp)), xOffset(xOffset), yOffset(yOffset), anchor(std::move(anchor)) {}

void DisplayAttacher::update() {
    if (!disp || !anchor) return;
    // An anchor at (100, 40) with offsets (5, -10) puts the display at (105, 30).
    disp->x(anchor->x + xOffset);
    disp->y(anchor->y + yOffset);
}

void DisplayAttacher::unload() {
    // The list may hold the last reference; keep this alive until dispose() has run.
    std::shared_ptr<DisplayAttacher> keep;
    // This must come before dispose(), which clears parent and so the way to the list.
    if (parent != nullptr) keep = parent->removeDisplayAttacher(this);
    dispose();
}

void DisplayAttacher::dispose() {
    parent = nullptr;
    disp.reset();
    anchor.reset();
}

}  // namespace keltoengine

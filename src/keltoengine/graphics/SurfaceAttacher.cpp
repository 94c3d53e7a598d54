/*
 * Passes a surface's two end vectors to DisplayAttacher2 at construction; vectors assigned to the
 * surface later are not picked up.
 */
#include "keltoengine/graphics/SurfaceAttacher.hpp"

#include "keltoengine/primitives/Surface.hpp"

namespace keltoengine {

namespace {
std::shared_ptr<MyVector> end(const std::shared_ptr<Surface>& surface, bool second) {
    if (!surface) return nullptr;
    return second ? surface->vectorB : surface->vectorA;
}
}  // namespace

// With reverse false the anchor is vectorA and the target vectorB. A null surface makes both null,
// and update() then does nothing.
SurfaceAttacher::SurfaceAttacher(std::shared_ptr<AttachableDisplay> disp,
                                 const std::shared_ptr<Surface>& surface, double offset,
                                 double multiplier, bool reverse)
    : DisplayAttacher2(std::move(disp), end(surface, reverse), end(surface, !reverse), offset,
                       multiplier) {}

}  // namespace keltoengine

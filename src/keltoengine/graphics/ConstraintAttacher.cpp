/*
 * Looks up the position vectors of a spring's two particles once, at construction, and leaves all
 * later work to DisplayAttacher2. A particle swapped into the spring afterwards is not followed.
 */
#include "keltoengine/graphics/ConstraintAttacher.hpp"

#include "keltoengine/constraints/SpringConstraint.hpp"
#include "keltoengine/primitives/Particle.hpp"

namespace keltoengine {

namespace {
// A null spring or a null particle gives a null point, which the update methods test for.
std::shared_ptr<MyVector> end(const std::shared_ptr<SpringConstraint>& spring, bool second) {
    if (!spring) return nullptr;
    const std::shared_ptr<Particle>& p = second ? spring->particleB : spring->particleA;
    return p ? p->pos : nullptr;
}
}  // namespace

// The two calls take opposite flags, so the points always differ in role: reverse = false gives
// particleA then particleB, true swaps them.
ConstraintAttacher::ConstraintAttacher(std::shared_ptr<AttachableDisplay> disp,
                                       const std::shared_ptr<SpringConstraint>& spring,
                                       double offset, double multiplier, bool reverse)
    : DisplayAttacher2(std::move(disp), end(spring, reverse), end(spring, !reverse), offset,
                       multiplier) {}

}  // namespace keltoengine

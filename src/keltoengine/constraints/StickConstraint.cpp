/*
 * Passes stiffness 1 to the spring constructor once; the empty setter then discards any value
 * given through it.
 */
#include "keltoengine/constraints/StickConstraint.hpp"

namespace keltoengine {

StickConstraint::StickConstraint(std::shared_ptr<Particle> a, std::shared_ptr<Particle> b,
                                 double restLength)
    : SpringConstraint(std::move(a), std::move(b), 1, restLength) {}

void StickConstraint::stiffness(double /*value*/) {}

}  // namespace keltoengine

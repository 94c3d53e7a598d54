// The constraint factories of an assembly: create, add (keeping the list in ascending rest
// length) and return.

#include "keltoengine/constraints/AngularConstraint.hpp"
#include "keltoengine/constraints/SpringConstraint.hpp"
#include "keltoengine/constraints/StickConstraint.hpp"
#include "keltoengine/core/KeltoObject.hpp"
#include "keltoengine/particles/CircleParticle.hpp"

namespace keltoengine {

// Creates springs, sticks and angular constraints over shared particles and hands each new one to
// addConstraint, whose result goes back to the caller. Particle pointers are taken by value and
// moved on into the constraint, so a caller that needs its own handle passes a copy. One method
// links the whole particle list in a single call, and another flips the angular constraints in
// place.
std::shared_ptr<SpringConstraint> KeltoObject::newSpringConstraint(
    std::shared_ptr<Particle> particleA, std::shared_ptr<Particle> particleB, double stiffness,
    double restLength) {
    return addConstraint(std::make_shared<SpringConstraint>(
        std::move(particleA), std::move(particleB), stiffness, restLength));
}

std::shared_ptr<StickConstraint> KeltoObject::newStickConstraint(
    std::shared_ptr<Particle> particleA, std::shared_ptr<Particle> particleB, double restLength) {
    return addConstraint(
        std::make_shared<StickConstraint>(std::move(particleA), std::move(particleB), restLength));
}

std::shared_ptr<AngularConstraint> KeltoObject::newAngularConstraint(
    std::shared_ptr<Particle> particleA, std::shared_ptr<Particle> particleB,
    std::shared_ptr<Particle> particleC, double min, double max) {
    return addConstraint(std::make_shared<AngularConstraint>(
        std::move(particleA), std::move(particleB), std::move(particleC), min, max));
}

// Sticks for a stiffness of exactly 1, springs otherwise.
void KeltoObject::constraintAllParticles(double stiffness, double breakPoint) {
    // The comparison is exact: 0.999 or 1.001 gives springs with that stiffness, while the stick
    // call receives just the break point.
    if (stiffness == 1) {
        StickConstraint::constraintAll(*this, particles, breakPoint);
    } else {
        SpringConstraint::constraintAll(*this, particles, stiffness, breakPoint);
    }
}

void KeltoObject::flipJoints() {
    for (const auto& c : constraints) {
        // scale() with its flip argument set flips the same constraints, so using both turns the
        // joints twice.
        if (c && c->isAngular()) c->flip();
    }
}

}  // namespace keltoengine

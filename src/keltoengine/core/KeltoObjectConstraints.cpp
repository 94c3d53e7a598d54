// The constraint factories of an assembly.

#include "keltoengine/core/KeltoObject.hpp"
#include "keltoengine/primitives/Constraint.hpp"
#include "keltoengine/primitives/Particle.hpp"

namespace keltoengine {

std::shared_ptr<SpringConstraint> KeltoObject::newSpringConstraint(
    std::shared_ptr<Particle> /*particleA*/, std::shared_ptr<Particle> /*particleB*/,
    double /*stiffness*/, double /*restLength*/) {
    return nullptr;
}

std::shared_ptr<StickConstraint> KeltoObject::newStickConstraint(
    std::shared_ptr<Particle> /*particleA*/, std::shared_ptr<Particle> /*particleB*/,
    double /*restLength*/) {
    return nullptr;
}

std::shared_ptr<AngularConstraint> KeltoObject::newAngularConstraint(
    std::shared_ptr<Particle> /*particleA*/, std::shared_ptr<Particle> /*particleB*/,
    std::shared_ptr<Particle> /*particleC*/, double /*min*/, double /*max*/) {
    return nullptr;
}

void KeltoObject::constraintAllParticles(double /*stiffness*/, double /*breakPoint*/) {}

void KeltoObject::flipJoints() {
    for (const auto& c : constraints) {
        if (c->isAngular()) c->flip();
    }
}

}  // namespace keltoengine

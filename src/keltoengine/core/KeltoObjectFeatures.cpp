// Containers, magnets and display attachers of an assembly: membership, factories, and the
// walks that the step, the drawing and the disposal of an assembly call.

#include "keltoengine/core/KeltoObject.hpp"

namespace keltoengine {

std::shared_ptr<Magnet> KeltoObject::newMagnet(double /*force*/, double /*x*/, double /*y*/) {
    return nullptr;
}

std::shared_ptr<Magnet> KeltoObject::addMagnet(std::shared_ptr<Magnet> magnet) {
    return magnet;
}

std::shared_ptr<Magnet> KeltoObject::removeMagnet(Magnet* /*magnet*/, bool /*dispose*/) {
    return nullptr;
}

std::shared_ptr<CircleContainer> KeltoObject::newCircleContainer(double /*x*/, double /*y*/,
                                                                 double /*radius*/,
                                                                 bool /*innerDynamics*/) {
    return nullptr;
}

std::shared_ptr<WheelContainer> KeltoObject::newWheelContainer(double /*x*/, double /*y*/,
                                                               double /*radius*/,
                                                               bool /*innerDynamics*/) {
    return nullptr;
}

void KeltoObject::insertContainer(const std::shared_ptr<KeltoContainer>& /*container*/) {}

std::shared_ptr<KeltoContainer> KeltoObject::removeContainer(KeltoContainer* /*container*/,
                                                             bool /*dispose*/) {
    return nullptr;
}

std::shared_ptr<DisplayAttacher> KeltoObject::newDisplayAttacher(
    std::shared_ptr<AttachableDisplay> /*display*/, std::shared_ptr<MyVector> /*anchor*/,
    double /*xOffset*/, double /*yOffset*/) {
    return nullptr;
}

std::shared_ptr<DisplayAttacher2> KeltoObject::newDisplayAttacher2(
    std::shared_ptr<AttachableDisplay> /*display*/, std::shared_ptr<MyVector> /*anchor*/,
    std::shared_ptr<MyVector> /*anchor2*/, double /*offset*/, double /*multiplier*/) {
    return nullptr;
}

std::shared_ptr<DisplayAttacher3> KeltoObject::newDisplayAttacher3(
    std::shared_ptr<AttachableDisplay> /*display*/, std::shared_ptr<MyVector> /*anchor*/,
    std::shared_ptr<MyVector> /*anchor2*/, std::shared_ptr<MyVector> /*anchor3*/, double /*offset*/,
    double /*multiplier*/) {
    return nullptr;
}

std::shared_ptr<ParticleAttacher> KeltoObject::newParticleAttacher(
    std::shared_ptr<AttachableDisplay> /*display*/, std::shared_ptr<Particle> /*particle*/,
    double /*xOffset*/, double /*yOffset*/) {
    return nullptr;
}

std::shared_ptr<WheelAttacher> KeltoObject::newWheelAttacher(
    std::shared_ptr<AttachableDisplay> /*display*/, std::shared_ptr<WheelParticle> /*wheel*/,
    double /*offset*/, double /*multiplier*/) {
    return nullptr;
}

std::shared_ptr<SurfaceAttacher> KeltoObject::newSurfaceAttacher(
    std::shared_ptr<AttachableDisplay> /*display*/, std::shared_ptr<Surface> /*surface*/,
    double /*offset*/, double /*multiplier*/) {
    return nullptr;
}

std::shared_ptr<ConstraintAttacher> KeltoObject::newConstraintAttacher(
    std::shared_ptr<AttachableDisplay> /*display*/, std::shared_ptr<SpringConstraint> /*spring*/,
    double /*offset*/, double /*multiplier*/) {
    return nullptr;
}

void KeltoObject::insertDisplayAttacher(const std::shared_ptr<DisplayAttacher>& /*attacher*/) {}

std::shared_ptr<DisplayAttacher> KeltoObject::removeDisplayAttacher(DisplayAttacher* /*attacher*/) {
    return nullptr;
}

// Integration phase, after the thrusts and before the particles.
void KeltoObject::integrateMagnets(double /*dt*/) {}

// Integration phase, after the child assemblies.
void KeltoObject::integrateContainers(double /*dt*/) {}

// Solving phase, after the relaxation loop: solveContainment(true) of every container.
void KeltoObject::solveContainment() {}

// updateDisplays: every display attacher in list order (child assemblies follow).
void KeltoObject::updateAttachers() {}

// After the particles have drawn.
void KeltoObject::renderContainers(DrawingContext& /*g*/) {}

void KeltoObject::renderMagnets(DrawingContext& /*g*/) {}

// Called by dispose(): magnets and display attachers are disposed and released.
void KeltoObject::disposeFeatures() {
    magnets.clear();
    displayAttachers.clear();
}

}  // namespace keltoengine

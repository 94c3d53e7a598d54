/*
 * Steps a small world and holds it inside a shell. The contents move and settle first, and only
 * then does the containment hook run, which derived kinds can fill by calling containInCircle.
 * Teardown goes from unload through dispose, after which `objects` is null and stepping, drawing
 * and circle containment do nothing.
 */
#include "keltoengine/primitives/KeltoContainer.hpp"

#include "keltoengine/collisions/DetectionNarrowPhase.hpp"
#include "keltoengine/core/KeltoObject.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/primitives/Surface.hpp"

namespace keltoengine {

KeltoContainer::KeltoContainer(std::shared_ptr<CollisionObject> collisionObject, bool innerDynamics)
    : collisionObject(std::move(collisionObject)),
      objects(std::make_shared<KeltoObject>()),
      innerDynamics(innerDynamics) {
    objects->innerCollisions = true;
    objects->setIterations(3);
}

KeltoContainer::~KeltoContainer() = default;

void KeltoContainer::integrate(double dt) {
    if (!objects) return;
    objects->integrate(dt);
    objects->solve();
    solveContainment(false);
}

void KeltoContainer::solveContainment(bool /*final*/) {}

void KeltoContainer::render(DrawingContext& g) {
    if (objects) objects->render(g);
}

void KeltoContainer::unload() {
    // Holds the reference that the removal hands back, so the container outlives its place in the
    // holder's list until dispose() has run.
    std::shared_ptr<KeltoContainer> keep;
    if (parent != nullptr) keep = parent->removeContainer(this);
    dispose();
}

void KeltoContainer::dispose() {
    parent = nullptr;
    if (collisionObject) collisionObject->unload();
    if (objects) objects->dispose();
    collisionObject.reset();
    objects.reset();
}

void KeltoContainer::containInCircle(CircleParticle& shell, bool final) {
    if (!objects) return;
    // True only with innerDynamics set and outside the final pass; the surface test below takes no
    // such flag.
    const bool dynamics = innerDynamics && !final;
    for (const auto& p : objects->particles)
        DetectionNarrowPhase::solveParticleInsideParticle(p.get(), &shell, dynamics);
    for (const auto& s : objects->surfaces)
        DetectionNarrowPhase::solveSurfaceInsideParticle(s.get(), &shell);
}

}  // namespace keltoengine

// Whole-assembly forces and the step of an assembly: integration, then the solve order
// (children, relaxation passes, containment, reactions), then display updates.

#include "keltoengine/collisions/DetectionBroadPhase.hpp"
#include "keltoengine/collisions/SweepContext.hpp"
#include "keltoengine/core/KeltoObject.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/particles/GuideParticle.hpp"
#include "keltoengine/particles/PolygonParticle.hpp"
#include "keltoengine/primitives/Constraint.hpp"
#include "keltoengine/primitives/Surface.hpp"

namespace keltoengine {

// Members and children get toParent = false: they must not hand the push back up to an
// axis-aligned assembly that is already applying it to everyone.
void KeltoObject::thrust(double dx, double dy, bool toParent) {
    if (static_ || !active) return;
    if (toParent && parent != nullptr && parent->axisAligned) {
        parent->thrust(dx, dy);
        return;
    }
    for (const auto& p : particles) p->thrust(dx, dy, false);
    for (const auto& g : guides) g->thrust(dx, dy, false);
    for (const auto& p : polygons) p->thrust(dx, dy, false);
    for (const auto& k : keltoObjects) k->thrust(dx, dy, false);
}

// Guides take no forces.
void KeltoObject::applyForce(const MyVector& force, bool toParent) {
    if (static_ || !active) return;
    if (toParent && parent != nullptr && parent->axisAligned) {
        parent->applyForce(force);
        return;
    }
    for (const auto& p : particles) p->applyForce(force, false);
    for (const auto& p : polygons) p->applyForce(force, false);
    for (const auto& k : keltoObjects) k->applyForce(force, false);
}

void KeltoObject::setVelocity(const MyVector& velocity, bool toParent) {
    if (toParent && parent != nullptr && parent->axisAligned) {
        parent->setVelocity(velocity);
        return;
    }
    for (const auto& p : particles) p->setVelocity(velocity, false);
    for (const auto& g : guides) g->setVelocity(velocity, false);
    for (const auto& p : polygons) p->setVelocity(velocity, false);
    for (const auto& k : keltoObjects) k->setVelocity(velocity, false);
}

void KeltoObject::pointForce(const MyVector& point, double strength) {
    explode(point, strength, true);
}

void KeltoObject::explode(const MyVector& point, double strength, bool recursive) {
    if (static_ || !active) return;
    for (const auto& p : particles) p->pointForce(point, strength);
    for (const auto& p : polygons) p->pointForce(point, strength);
    for (const auto& s : surfaces) s->pointForce(point, strength);
    if (recursive)
        for (const auto& k : keltoObjects) k->explode(point, strength, true);
}

void KeltoObject::rotationalForce(double degrees, std::optional<MyVector> centre) {
    const MyVector c = centre ? *centre : getCenter();
    for (const auto& p : particles) p->rotationalForce(degrees, c);
    for (const auto& g : guides) g->rotationalForce(degrees, c);
}

void KeltoObject::rotationalThrust(double degrees, std::optional<MyVector> centre) {
    const MyVector c = centre ? *centre : getCenter();
    for (const auto& p : particles) p->rotationalThrust(degrees, c);
    for (const auto& g : guides) g->rotationalThrust(degrees, c);
}

void KeltoObject::integrate(double dt) {
    if (static_ || !active) return;
    integrateThrusts();
    integrateMagnets(dt);
    integrateMembers(dt);
    integrateContainers(dt);
}

// Through applyForce with toParent, so an assembly inside an axis-aligned one hands its
// constant forces to that assembly.
void KeltoObject::integrateThrusts() {
    for (const auto& t : thrusts) applyForce(*t);
}

// A wheel advances its rim inside its own integrate().
void KeltoObject::integrateMembers(double dt) {
    for (const auto& p : particles) p->integrate(dt);
    for (const auto& g : guides) g->integrate(dt);
    for (const auto& p : polygons) p->integrate(dt);
    for (const auto& k : keltoObjects) k->integrate(dt);
}

void KeltoObject::solve() {
    solve(sweepContext());
}

SweepContext& KeltoObject::sweepContext() {
    if (!sweepContext_) sweepContext_ = std::make_unique<SweepContext>();
    return *sweepContext_;
}

void KeltoObject::solve(SweepContext& context) {
    if (static_ || !active) return;
    for (const auto& k : keltoObjects) k->solve(context);
    relax(context);
    solveContainment();
    solveReactions();
}

void KeltoObject::relax(SweepContext& context) {
    // Only constraints and collision passes run in this loop, and neither moves a fixed object,
    // so the broad phase may box the fixed members once for the whole loop.
    const DetectionBroadPhase::Relaxation relaxation(context);
    for (int i = 0; i < iterations_; ++i) {
        solveConstraints();
        solveCollisions(context);
    }
}

// By index, re-reading the size: a constraint that breaks takes itself out of the list, and the
// walk simply goes on at the next position. removeConstraint parks the removed entry in
// retired_ so it outlives its own solve() call.
void KeltoObject::solveConstraints() {
    solvingConstraints_ = true;
    for (std::size_t i = 0; i < constraints.size(); ++i) constraints[i]->solve();
    solvingConstraints_ = false;
    if (!retired_.empty()) retired_.clear();
}

void KeltoObject::solveBoundsCollisions(const BoundingBox& box) {
    for (const auto& p : particles) p->solveBoundsCollisions(box);
    for (const auto& p : polygons) p->solveBoundsCollisions(box);
    for (const auto& k : keltoObjects) k->solveBoundsCollisions(box);
}

void KeltoObject::fireOnChildCollision(CollisionObject& member) {
    onChildCollision(member, member.lastCollision);
}

void KeltoObject::fireAfterChildCollision(CollisionObject& member) {
    afterChildCollision(member, member.lastCollision);
}

void KeltoObject::onChildCollision(CollisionObject&, const CollisionData&) {}
void KeltoObject::afterChildCollision(CollisionObject&, const CollisionData&) {}

void KeltoObject::updateDisplays() {
    updateAttachers();
    for (const auto& k : keltoObjects) k->updateDisplays();
}

}  // namespace keltoengine

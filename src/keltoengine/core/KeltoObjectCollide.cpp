// The collision and reaction passes of an assembly, and the velocity responses of particles
// and wheels that the reaction pass calls.

#include "keltoengine/collisions/CollisionReaction.hpp"
#include "keltoengine/collisions/DetectionBroadPhase.hpp"
#include "keltoengine/collisions/SweepContext.hpp"
#include "keltoengine/core/KeltoObject.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/particles/PolygonParticle.hpp"
#include "keltoengine/particles/WheelParticle.hpp"
#include "keltoengine/primitives/Particle.hpp"
#include "keltoengine/primitives/Surface.hpp"

namespace keltoengine {

void KeltoObject::solveCollisions(SweepContext& context) {
    const DetectionBroadPhase::Pass pass(context);
    if (innerCollisions) solveInnerCollisions(context);
    // An assembly without bounds has nothing to keep its members in.
    if (boundsCollisions && bounds_) solveBoundsCollisions(*bounds_);
}

// The two flags of the two-list sweeps say "already refreshed and sorted": the particles by the
// first sweep of this pass, the surfaces by the surface sweep of the pass before (or by their
// construction and the static update).
void KeltoObject::solveInnerCollisions(SweepContext& context) {
    using B = DetectionBroadPhase;
    B::findParticleParticle(context, particles);
    B::findParticlesSurfaces(context, particles, surfaces, true, true);
    B::findParticlesPolygons(context, particles, polygons, true, true);
    B::findPolygonPolygon(polygons);
    B::findPolygonsSurfaces(context, polygons, surfaces, true, true);
    B::findSurfaceSurface(context, surfaces);
    if (keltoObjects.empty()) return;
    // By index: meeting a child re-sorts the child's lists, never this one.
    for (std::size_t i = 0; i < keltoObjects.size(); ++i) {
        if (keltoObjects[i]) solveKeltoObject(context, *keltoObjects[i]);
    }
    B::findKeltoKelto(context, keltoObjects);
}

namespace {

// A sweep with an empty list does nothing at all, not even refresh the other list; two tanks
// meeting have only their circles to sweep, and are met by the hundred in a queue.
template <class A, class B>
void sweepBoth(SweepContext& context,
               void (*find)(SweepContext&, std::vector<std::shared_ptr<A>>&,
                            std::vector<std::shared_ptr<B>>&, bool, bool),
               std::vector<std::shared_ptr<A>>& listA, std::vector<std::shared_ptr<B>>& listB,
               bool fixedA, bool fixedB) {
    if (!listA.empty() && !listB.empty()) find(context, listA, listB, fixedA, fixedB);
}

}  // namespace

// A fixed (static) assembly's lists are neither refreshed nor re-sorted: its flag goes with
// its lists.
void KeltoObject::solveKeltoObject(SweepContext& context, KeltoObject& other) {
    if (!other.collidable) return;
    const bool theirs = other.fixed();
    const bool ours = fixed();
    using B = DetectionBroadPhase;
    sweepBoth(context, &B::findParticlesParticles, other.particles, particles, theirs, ours);
    sweepBoth(context, &B::findParticlesSurfaces, other.particles, surfaces, theirs, ours);
    sweepBoth(context, &B::findParticlesSurfaces, particles, other.surfaces, ours, theirs);
    sweepBoth(context, &B::findParticlesPolygons, other.particles, polygons, theirs, ours);
    sweepBoth(context, &B::findParticlesPolygons, particles, other.polygons, ours, theirs);
    sweepBoth(context, &B::findPolygonsPolygons, other.polygons, polygons, theirs, ours);
    sweepBoth(context, &B::findPolygonsSurfaces, other.polygons, surfaces, theirs, ours);
    sweepBoth(context, &B::findPolygonsSurfaces, polygons, other.surfaces, ours, theirs);
    sweepBoth(context, &B::findSurfacesSurfaces, other.surfaces, surfaces, theirs, ours);
    for (std::size_t i = 0; i < other.keltoObjects.size(); ++i) {
        if (other.keltoObjects[i]) solveKeltoObject(context, *other.keltoObjects[i]);
    }
}

// By index, so that a collision hook that takes its member out of the world cannot invalidate
// the walk (the member that moves into its place waits for the next pass).
void KeltoObject::solveReactions() {
    for (std::size_t i = 0; i < particles.size(); ++i) {
        if (particles[i]) solveMemberReaction(*particles[i]);
    }
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
        if (surfaces[i]) solveMemberReaction(*surfaces[i]);
    }
    for (std::size_t i = 0; i < keltoObjects.size(); ++i) {
        if (keltoObjects[i]) keltoObjects[i]->solveReactions();
    }
}

// The reaction mode that counts is this assembly's, not the member's.
void KeltoObject::solveMemberReaction(CollisionObject& member) {
    CollisionData& record = member.lastCollision;
    if (record.used || record.object == nullptr) return;
    member.fireOnCollision();
    if (reactionMode_ != 0) member.solveReactions();
    record.used = true;
    member.fireAfterCollision();
}

void Particle::solveReactions() {
    CollisionObject* other = lastCollision.object;
    if (other == nullptr) return;
    if (other->fixed() || dynamicObjectCollisions) {
        CollisionReaction::solveDynamicStatic(*this, *other, lastCollision.normal,
                                              lastCollision.penetration);
    }
}

// A wheel always exchanges spin with what it touches; it bounces and slides only off fixed
// ground, whatever dynamicObjectCollisions says.
void WheelParticle::solveReactions() {
    CollisionObject* other = lastCollision.object;
    if (other == nullptr) return;
    CollisionReaction::solveWheelStatic(*this, *other, lastCollision.normal,
                                        lastCollision.penetration);
    if (other->fixed()) {
        CollisionReaction::solveDynamicStatic(*this, *other, lastCollision.normal,
                                              lastCollision.penetration);
    }
}

}  // namespace keltoengine

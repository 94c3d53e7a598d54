// The collision and reaction passes of an assembly, and the velocity responses of particles
// and wheels that the reaction pass calls.

#include "keltoengine/core/KeltoObject.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/particles/WheelParticle.hpp"
#include "keltoengine/primitives/Particle.hpp"
#include "keltoengine/primitives/Surface.hpp"

namespace keltoengine {

void KeltoObject::solveCollisions() {
    if (innerCollisions) solveInnerCollisions();
    if (boundsCollisions && bounds_) solveBoundsCollisions(*bounds_);
}

// Broad-phase sweeps of the members against each other and against the child assemblies.
void KeltoObject::solveInnerCollisions() {}

void KeltoObject::solveKeltoObject(KeltoObject& other, bool /*flag*/) {
    if (!other.collidable) return;
}

void KeltoObject::solveReactions() {
    for (const auto& p : particles) solveMemberReaction(*p);
    for (const auto& s : surfaces) solveMemberReaction(*s);
    for (const auto& child : keltoObjects) child->solveReactions();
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

// Velocity response against a fixed object, or any object with dynamicObjectCollisions.
void Particle::solveReactions() {}

// Traction exchange with the ground, then the velocity response against a fixed object.
void WheelParticle::solveReactions() {}

}  // namespace keltoengine

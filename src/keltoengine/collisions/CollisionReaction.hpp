#pragma once

// Velocity responses to a contact, run once per step by the reaction pass after every position
// correction has been made. Velocity is implicit (pos - old), so "set the velocity to v" means
// "set old to pos - v". The normal n is the unit contact normal pointing towards the reacting
// particle (the record's normal). Mass plays no part here; only the narrow phase and the springs
// split corrections by mass. Penetration is accepted by every rule and used by none.
//
// Attributes combine as: bounce the larger, traction the smaller, friction the smaller, and with
// a wheel involved the friction shrinks to (1 - traction) * friction, so a wheel of full traction
// rolls without friction and grips through traction alone. Nothing clamps them: a friction of 2
// reverses the tangential velocity (sand).

#include "keltoengine/core/MyVector.hpp"

namespace keltoengine {

class CollisionObject;
class Particle;
class Surface;
class WheelParticle;

class CollisionReaction {
  public:
    static double calcBounce(const CollisionObject& a, const CollisionObject& b);
    static double calcTraction(const CollisionObject& a, const CollisionObject& b);
    static double calcFriction(const CollisionObject& a, const CollisionObject& b);

    // Normal velocity reversed and scaled by the bounce, tangential velocity scaled by
    // (1 - friction), from the velocity pos - old of this moment. The particle's stored
    // `velocity` keeps that pre-response value.
    static void solveDynamicStatic(Particle& particle, const CollisionObject& other,
                                   const MyVector& n, double penetration);
    // Traction exchange between a wheel and the ground: the rim takes traction times the
    // sliding speed as its spin, the wheel gains traction * rim speed along the ground tangent
    // in accel (acting at the next step), the rim speed shrinks by (1 - traction).
    static void solveWheelStatic(WheelParticle& wheel, const CollisionObject& other,
                                 const MyVector& n, double penetration);
    // As solveDynamicStatic, but from the particle's stored `velocity`.
    static void solveParticleSurface(Particle& particle, const Surface& surface, const MyVector& n,
                                     double penetration);
    // Particles answer each other's contacts through their own reactions; nothing here.
    static void solveParticleParticle(Particle& a, Particle& b);
};

}  // namespace keltoengine

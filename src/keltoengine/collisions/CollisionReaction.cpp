#include "keltoengine/collisions/CollisionReaction.hpp"

#include <algorithm>

#include "keltoengine/core/CollisionObject.hpp"
#include "keltoengine/particles/WheelParticle.hpp"
#include "keltoengine/primitives/Particle.hpp"
#include "keltoengine/primitives/Surface.hpp"

namespace keltoengine {

namespace {

// v' = -(bounce * vn) n + ((1 - friction) * vt) t with t = (-n.y, n.x). The normal part is
// reversed whatever its sign, so a particle already leaving the surface is sent back towards it,
// scaled by the bounce.
void respond(Particle& particle, const CollisionObject& other, const MyVector& n,
             const MyVector& v) {
    const double tx = -n.y;
    const double ty = n.x;
    const double vn = v.x * n.x + v.y * n.y;
    const double vt = v.x * tx + v.y * ty;
    const double b = CollisionReaction::calcBounce(particle, other);
    const double f = CollisionReaction::calcFriction(particle, other);
    const double normalPart = -(b * vn);
    const double tangentPart = (1 - f) * vt;
    particle.setVelocity(
        MyVector(n.x * normalPart + tx * tangentPart, n.y * normalPart + ty * tangentPart));
}

}  // namespace

double CollisionReaction::calcBounce(const CollisionObject& a, const CollisionObject& b) {
    return std::max(a.bounce, b.bounce);
}

double CollisionReaction::calcTraction(const CollisionObject& a, const CollisionObject& b) {
    return std::min(a.traction, b.traction);
}

double CollisionReaction::calcFriction(const CollisionObject& a, const CollisionObject& b) {
    const double f = std::min(a.friction, b.friction);
    if (a.isWheel() || b.isWheel()) return f * (1 - calcTraction(a, b));
    return f;
}

void CollisionReaction::solveDynamicStatic(Particle& particle, const CollisionObject& other,
                                           const MyVector& n, double /*penetration*/) {
    particle.velocity =
        MyVector(particle.pos->x - particle.old.x, particle.pos->y - particle.old.y);
    respond(particle, other, n, particle.velocity);
}

void CollisionReaction::solveParticleSurface(Particle& particle, const Surface& surface,
                                             const MyVector& n, double /*penetration*/) {
    const MyVector v = particle.velocity;
    respond(particle, surface, n, v);
}

void CollisionReaction::solveWheelStatic(WheelParticle& wheel, const CollisionObject& other,
                                         const MyVector& n, double /*penetration*/) {
    WheelEdgeParticle& rim = *wheel.rim;
    // The rim tangent at the rim point, clockwise on screen; its length is the wheel's radius,
    // which is above 0 for every wheel.
    MyVector r(-rim.pos->y, rim.pos->x);
    r.normalize();
    const double speed = rim.speed;
    const MyVector& p = *wheel.pos;
    const double cx = (p.x - wheel.old.x) + r.x * speed;
    const double cy = (p.y - wheel.old.y) + r.y * speed;
    // Sliding speed of the contact along the ground tangent (-n.y, n.x).
    const double s = cx * -n.y + cy * n.x;
    const double g = calcTraction(wheel, other);
    rim.old = MyVector(rim.pos->x - r.x * s * g, rim.pos->y - r.y * s * g);
    wheel.accel.x += g * speed * -n.y;
    wheel.accel.y += g * speed * n.x;
    rim.speed = speed * (1 - g);
    wheel.velocity = MyVector(p.x - wheel.old.x, p.y - wheel.old.y);
}

void CollisionReaction::solveParticleParticle(Particle& /*a*/, Particle& /*b*/) {}

}  // namespace keltoengine

#include "keltoengine/collisions/DetectionNarrowPhase.hpp"

#include <algorithm>
#include <cmath>

#include "keltoengine/collisions/PushLog.hpp"
#include "keltoengine/core/KeltoObject.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/particles/PolygonParticle.hpp"
#include "keltoengine/primitives/Surface.hpp"
#include "keltoengine/surfaces/DynamicSurface.hpp"
#include "keltoengine/utils/Line.hpp"
#include "keltoengine/utils/MathEngine.hpp"

namespace keltoengine {

namespace {

struct Weights {
    double first = 0.5;
    double second = 0.5;
};

// 0.5 each; 1 each when either side cannot move; by inverse share of mass when they differ.
Weights splitByMass(bool eitherFixed, double massFirst, double massSecond) {
    Weights w;
    if (eitherFixed) {
        w.first = 1;
        w.second = 1;
    } else if (massFirst != massSecond) {
        w.first = massSecond / (massFirst + massSecond);
        w.second = massFirst / (massFirst + massSecond);
    }
    return w;
}

double clamp01(double t) {
    return t < 0 ? 0 : (t > 1 ? 1 : t);
}

// Projection parameter of p on the segment a-b, unclamped. (d.v)/(v.v) gives the same bits as
// the perp form with the segment's normal, since both reduce to the same two sums.
double projection(const MyVector& p, const MyVector& a, const MyVector& b) {
    const double vx = b.x - a.x;
    const double vy = b.y - a.y;
    return ((p.x - a.x) * vx + (p.y - a.y) * vy) / (vx * vx + vy * vy);
}

// The point of the segment at t, clamped to the segment (an end itself outside [0, 1]).
MyVector pointOnSegmentClamped(const MyVector& a, const MyVector& b, double t) {
    if (t <= 0) return a;
    if (t >= 1) return b;
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// A plain surface cannot be moved by a push (its thrustAt does nothing and it has no mass), so
// it takes no share of a correction even when someone has unfixed it: splitting by its mass of 0
// would give the particle no share either and let it sink through.
bool immovable(const Surface& s) {
    return s.fixed() || s.kind() == ObjectKind::Surface;
}

// How far a push at some point of a dynamic surface can move one of its ends: at most 1.5 times
// the push, times the lighter end's inverse mass.
double surfaceReach(const Surface& s, double pushLength) {
    if (s.kind() != ObjectKind::DynamicSurface) return 0;
    const auto& d = static_cast<const DynamicSurface&>(s);
    double inv = 0;
    if (d.particleA) inv = std::max(inv, d.particleA->inverseMass());
    if (d.particleB) inv = std::max(inv, d.particleB->inverseMass());
    return 1.5 * pushLength * inv;
}

// The one place every push is told to the sweep that called the test: `reach` is how far it can
// have moved anything, `owner` whose members it moved (null: it may have moved anything).
void logPush(PushLog* log, const KeltoObject* owner, double reach) {
    if (log != nullptr) log->moved(owner, reach);
}

void pushParticle(PushLog* log, Particle& p, double dx, double dy) {
    logPush(log, p.parent, std::sqrt(dx * dx + dy * dy));
    p.thrust(dx, dy);
}

void pushParticleTo(PushLog* log, Particle& p, const MyVector& target) {
    logPush(log, p.parent, std::hypot(target.x - p.pos->x, target.y - p.pos->y));
    p.thrustTo(target.x, target.y);
}

void pushSurface(PushLog* log, Surface& s, double dx, double dy, double t) {
    if (s.fixed()) return;  // a fixed surface passes nothing on
    logPush(log, s.parent, surfaceReach(s, std::sqrt(dx * dx + dy * dy)));
    if (s.kind() == ObjectKind::DynamicSurface) {
        const auto& d = static_cast<const DynamicSurface&>(s);
        logPush(log, d.particleA ? d.particleA->parent : nullptr, 0);
        logPush(log, d.particleB ? d.particleB->parent : nullptr, 0);
    } else {
        logPush(log, nullptr, 0);  // an unfixed surface of some other kind: who knows
    }
    s.thrustAt(dx, dy, t);
}

// A surface's end moved by hand: it may belong to anything.
void pushEnd(PushLog* log, MyVector& end, double dx, double dy, double reach) {
    logPush(log, nullptr, reach);
    end.x += dx;
    end.y += dy;
}

}  // namespace

void DetectionNarrowPhase::solveParticleParticle(CircleParticle* a, CircleParticle* b,
                                                 PushLog* log) {
    if (a == nullptr || b == nullptr) return;
    const bool fixedA = a->fixed();
    const bool fixedB = b->fixed();
    if (fixedA && fixedB) return;
    const MyVector& pa = *a->pos;
    const MyVector& pb = *b->pos;
    const double r = a->radius + b->radius;
    const double dx = pa.x - pb.x;
    const double dy = pa.y - pb.y;
    const double d2 = dx * dx + dy * dy;
    if (!(d2 < r * r)) return;

    const double d = std::sqrt(d2);
    const double p = r - d;
    const MyVector n = d == 0 ? MyVector() : MyVector(dx / d, dy / d);
    const Weights w = splitByMass(fixedA || fixedB, a->mass(), b->mass());
    if (!fixedA) pushParticle(log, *a, n.x * p * w.first, n.y * p * w.first);
    if (!fixedB) pushParticle(log, *b, -n.x * p * w.second, -n.y * p * w.second);
    a->lastCollision.setInfo(b, n, p);
    b->lastCollision.setInfo(a, MyVector(-n.x, -n.y), p);
}

void DetectionNarrowPhase::solveParticleSurface(CircleParticle* particle, Surface* surface,
                                                bool skipRaycast, PushLog* log) {
    if (particle == nullptr || surface == nullptr) return;
    const MyVector* position = particle->pos.get();
    // A dynamic surface never collides with its own end particles.
    if (position == surface->vectorA.get() || position == surface->vectorB.get()) return;
    if (particle->raycast() && !skipRaycast) {
        solveParticleSurfaceRaycast(particle, surface, log);
        return;
    }
    const bool fixedP = particle->fixed();
    const bool fixedS = immovable(*surface);
    if (fixedP && surface->fixed()) return;

    const MyVector& a = *surface->vectorA;
    const MyVector& b = *surface->vectorB;
    const MyVector& pos = *position;
    const double r = particle->radius + surface->radius;
    const double t = projection(pos, a, b);
    const MyVector c = pointOnSegmentClamped(a, b, t);
    const double dx = pos.x - c.x;
    const double dy = pos.y - c.y;
    const double d2 = dx * dx + dy * dy;
    // Clearly apart: spare the square root (the margin dwarfs any rounding of d2 and r * r).
    if (d2 > r * r * (1 + 1e-9)) return;
    const double d = std::sqrt(d2);
    if (!(d < r)) return;

    const double p = r - d;
    const MyVector n = d == 0 ? MyVector() : MyVector(dx / d, dy / d);
    const bool eitherFixed = fixedP || fixedS;
    const Weights w = splitByMass(eitherFixed, particle->mass(),
                                  eitherFixed ? 0 : surface->massOnSurface(clamp01(t)));
    if (!fixedP) pushParticle(log, *particle, n.x * p * w.first, n.y * p * w.first);
    pushSurface(log, *surface, -n.x * p * w.second, -n.y * p * w.second, t);
    particle->lastCollision.setInfo(surface, n, p);
    surface->lastCollision.setInfo(particle, MyVector(-n.x, -n.y), p);
}

void DetectionNarrowPhase::solveParticleSurfaceRaycast(CircleParticle* particle, Surface* surface,
                                                       PushLog* log) {
    if (particle == nullptr || surface == nullptr) return;
    if (!surface->fixed()) {
        solveParticleSurface(particle, surface, true, log);
        return;
    }
    const MyVector& a = *surface->vectorA;
    const MyVector& b = *surface->vectorB;
    const int before = MathEngine::pointToLineDirection(particle->old2, a, b);
    const int now = MathEngine::pointToLineDirection(*particle->pos, a, b);
    if (before == now) {
        solveParticleSurface(particle, surface, true, log);
    } else {
        newRaycast(particle, surface, log);
    }
}

void DetectionNarrowPhase::newRaycast(CircleParticle* particle, Surface* surface, PushLog* log) {
    const MyVector& a = *surface->vectorA;
    const MyVector& b = *surface->vectorB;
    const MyVector& pos = *particle->pos;
    const double r = particle->radius + surface->radius;
    // c1 on the surface, c2 on the particle's path through this step.
    const auto closest = MathEngine::closestPointsOnLines(a, b, particle->old2, pos);
    if (!closest) return;  // the path runs along the surface's line

    MyVector n;
    MyVector target;
    if (!closest->crossing) {
        MyVector v(closest->c2.x - closest->c1.x, closest->c2.y - closest->c1.y);
        if (v.getMagnitudeSquared() > r * r) return;
        n = v.normalize();
        target = MyVector(closest->c1.x + n.x * r, closest->c1.y + n.y * r);
    } else {
        // Back to the side the particle came from, touching the surface at the crossing.
        const double t = projection(pos, a, b);
        const MyVector q(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
        MyVector v(q.x - pos.x, q.y - pos.y);
        n = v.normalize();
        target = MyVector(closest->c1.x + n.x * r, closest->c1.y + n.y * r);
    }
    pushParticleTo(log, *particle, target);
    particle->lastCollision.setInfo(surface, n, 0);
    surface->lastCollision.setInfo(particle, MyVector(-n.x, -n.y), 0);
}

void DetectionNarrowPhase::solveSurfaceSurface(Surface* a, Surface* b, bool /*flag*/,
                                               PushLog* log) {
    if (a == nullptr || b == nullptr) return;
    if (a->fixed() && b->fixed()) return;
    const MyVector* aA = a->vectorA.get();
    const MyVector* aB = a->vectorB.get();
    const MyVector* bA = b->vectorA.get();
    const MyVector* bB = b->vectorB.get();
    if (aA == bA || aA == bB || aB == bA || aB == bB) return;
    const auto closest = MathEngine::closestPointsOnLines(*aA, *aB, *bA, *bB);
    if (!closest) return;

    const double r = a->radius + b->radius;
    MyVector push;
    double ta = 0;
    double tb = 0;
    if (!closest->crossing) {
        MyVector v(closest->c1.x - closest->c2.x, closest->c1.y - closest->c2.y);
        const double d2 = v.getMagnitudeSquared();
        if (!(d2 < r * r)) return;
        push = v.normalize(r - std::sqrt(d2));
        ta = clamp01(projection(closest->c1, *aA, *aB));
        tb = clamp01(projection(closest->c2, *bA, *bB));
    } else {
        // The surfaces cross: the end nearest the crossing is pushed back out through the other
        // surface, whichever of the two the broad phase handed first.
        const MyVector& x = closest->c1;
        const MyVector* ends[4] = {aA, aB, bA, bB};
        int nearest = 0;
        double best = x.distanceSquaredTo(*ends[0]);
        for (int i = 1; i < 4; ++i) {
            const double d2 = x.distanceSquaredTo(*ends[i]);
            if (d2 < best) {
                best = d2;
                nearest = i;
            }
        }
        const bool ownerIsA = nearest < 2;
        const double tEnd = (nearest % 2 == 0) ? 0 : 1;
        const MyVector& end = *ends[nearest];
        const Surface& other = ownerIsA ? *b : *a;
        const double tOther = projection(end, *other.vectorA, *other.vectorB);
        const MyVector q = pointOnSegmentClamped(*other.vectorA, *other.vectorB, tOther);
        MyVector u(q.x - end.x, q.y - end.y);
        const double len = u.getMagnitude();
        if (len != 0) u.normalize(len + r);
        if (ownerIsA) {
            push = u;
            ta = tEnd;
            tb = tOther;
        } else {
            push = MyVector(-u.x, -u.y);
            ta = tOther;
            tb = tEnd;
        }
    }
    const bool eitherFixed = a->fixed() || b->fixed();
    const Weights w = splitByMass(eitherFixed, eitherFixed ? 0 : a->massOnSurface(clamp01(ta)),
                                  eitherFixed ? 0 : b->massOnSurface(clamp01(tb)));
    pushSurface(log, *a, push.x * w.first, push.y * w.first, ta);
    pushSurface(log, *b, -push.x * w.second, -push.y * w.second, tb);
}

void DetectionNarrowPhase::solveParticleInsideParticle(CircleParticle* inner,
                                                       CircleParticle* container, bool dynamics,
                                                       PushLog* log) {
    if (inner == nullptr || container == nullptr) return;
    const MyVector& pi = *inner->pos;
    const MyVector& pc = *container->pos;
    const double vx = pc.x - pi.x;
    const double vy = pc.y - pi.y;
    const double d2 = vx * vx + vy * vy;
    const double room = container->radius - inner->radius;
    if (!(d2 > room * room)) return;

    const double d = std::sqrt(d2);
    const double p = d - room;
    const MyVector n(vx / d, vy / d);
    Weights w;  // first: the inner particle, second: the container
    if (!dynamics) {
        w.first = 1;
        w.second = 0;
    } else {
        w = splitByMass(inner->fixed() || container->fixed(), inner->mass(), container->mass());
    }
    const double k = p / d;
    pushParticle(log, *inner, vx * k * w.first, vy * k * w.first);
    if (w.second != 0) pushParticle(log, *container, -vx * k * w.second, -vy * k * w.second);
    if (!dynamics) inner->lastCollision.setInfo(container, n, p);
}

void DetectionNarrowPhase::solveSurfaceInsideParticle(Surface* surface, CircleParticle* container,
                                                      PushLog* log) {
    if (surface == nullptr || container == nullptr) return;
    const MyVector& centre = *container->pos;
    const double room = container->radius - surface->radius;
    for (MyVector* end : {surface->vectorA.get(), surface->vectorB.get()}) {
        const double vx = centre.x - end->x;
        const double vy = centre.y - end->y;
        const double d2 = vx * vx + vy * vy;
        if (!(d2 > room * room)) continue;
        const double d = std::sqrt(d2);
        const double k = (d - room) / d;
        pushEnd(log, *end, vx * k, vy * k, d - room);
    }
}

void DetectionNarrowPhase::solveKeltoObjects(SweepContext& context, KeltoObject* a,
                                             KeltoObject* b) {
    if (a == nullptr || b == nullptr) return;
    if (a->fixed() && b->fixed()) return;
    b->solveKeltoObject(context, *a);
    // By index: the child list is not re-sorted while its members are being tested.
    for (std::size_t i = 0; i < b->keltoObjects.size(); ++i) {
        solveKeltoObjects(context, a, b->keltoObjects[i].get());
    }
}

void DetectionNarrowPhase::solveParticlePolygon(CircleParticle*, PolygonParticle*, bool) {}
void DetectionNarrowPhase::solvePolygonPolygon(PolygonParticle*, PolygonParticle*, bool) {}
void DetectionNarrowPhase::solvePolygonSurface(PolygonParticle*, Surface*, bool) {}

}  // namespace keltoengine

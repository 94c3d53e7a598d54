#include "keltoengine/surfaces/DynamicSurface.hpp"

#include <algorithm>
#include <utility>

#include "keltoengine/utils/MathEngine.hpp"

namespace keltoengine {

DynamicSurface::DynamicSurface(std::shared_ptr<Particle> a, std::shared_ptr<Particle> b, double r)
    : Surface(a->pos, b->pos, r, ObjectKind::DynamicSurface),
      particleB(std::move(b)),
      particleA(std::move(a)) {
    fixed_ = false;
}

void DynamicSurface::thrustPoint(double dx, double dy, const MyVector& point) {
    thrustAt(dx, dy, MathEngine::closestPointOnSegment(point, *vectorA, *vectorB, false));
}

void DynamicSurface::applyForce(const MyVector& force, bool toParent) {
    particleA->applyForce(force, toParent);
    particleB->applyForce(force, toParent);
}

void DynamicSurface::dispose() {
    Surface::dispose();
}

void DynamicSurface::applyForceAt(const MyVector& force, double t) {
    thruster(force.x, force.y, t, particleA->accel, particleB->accel);
}

double DynamicSurface::massOnSurface(double t) const {
    return particleB->mass() * t + particleA->mass() * (1 - t);
}

void DynamicSurface::thrust(double dx, double dy, bool toParent) {
    particleA->thrust(dx, dy, toParent);
    particleB->thrust(dx, dy, toParent);
}

void DynamicSurface::applyForcePoint(const MyVector& force, const MyVector& point) {
    applyForceAt(force, MathEngine::closestPointOnSegment(point, *vectorA, *vectorB, false));
}

void DynamicSurface::thrustAt(double x, double y, double t) {
    thruster(x, y, t, *particleA->pos, *particleB->pos);
}

void DynamicSurface::makeStatic() {
    Surface::makeStatic();
    particleA->makeStatic();
    particleB->makeStatic();
}

// Each end gets its lever share plus a common extra 2k (k = distance to the nearer end), so a
// push in the middle moves both ends by 1.5 times the push. The shares write straight into the
// ends' vectors: no hand-over to an axis-aligned parent, and fixed ends are skipped.
void DynamicSurface::thruster(double x, double y, double t, MyVector& targetA,
                              MyVector& targetB) const {
    if (fixed_ || static_) return;
    t = std::clamp(t, 0.0, 1.0);
    const double k2 = 2 * std::min(t, 1 - t);
    const double ex = x * k2;
    const double ey = y * k2;
    if (!particleA->fixed() && t != 1) {
        const double w = particleA->inverseMass();
        targetA.x += (x * (1 - t) + ex) * w;
        targetA.y += (y * (1 - t) + ey) * w;
    }
    if (!particleB->fixed() && t != 0) {
        const double w = particleB->inverseMass();
        targetB.x += (x * t + ex) * w;
        targetB.y += (y * t + ey) * w;
    }
}

}  // namespace keltoengine

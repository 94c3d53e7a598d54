/*
 * Couples a circle's motion to the spin of its rim point. Each step moves the centre first and the
 * rim second, while a push or force at a contact point goes to the circle and its sideways part
 * becomes a drive request that waits for the next rim step.
 */
#include "keltoengine/particles/WheelParticle.hpp"

#include <cassert>

#include "keltoengine/graphics/DrawingContext.hpp"

namespace keltoengine {

WheelParticle::WheelParticle(double x, double y, double r)
    : CircleParticle(x, y, r, ObjectKind::Wheel),
      rim(std::make_shared<WheelEdgeParticle>(r, this)) {
    assert(r > 0 && "a wheel's radius must be above 0: its rim divides by it");
}

void WheelParticle::setRadius(double value) {
    assert(value > 0 && "a wheel's radius must be above 0: its rim divides by it");
    CircleParticle::setRadius(value);
    rim->radius = value;
}

void WheelParticle::integrate(double dt) {
    // A static wheel passes this test: Particle::integrate leaves its centre alone, but the rim
    // still takes its step.
    if (fixed_ || !active) return;
    Particle::integrate(dt);
    rim->solve(dt);
}

void WheelParticle::thrustPoint(double dx, double dy, const MyVector& point) {
    CircleParticle::thrustPoint(dx, dy, point);
    const MyVector n = *getNormalAt(point);
    // The cross product with the normal keeps only the sideways part: a push of (2, 0) with n =
    // (0, -1) requests 2, clockwise, and a push along n requests 0.
    rotateWheel(-(dx * n.y - dy * n.x));
}

void WheelParticle::applyForcePoint(const MyVector& force, const MyVector& point) {
    CircleParticle::applyForcePoint(force, point);
    const MyVector n = *getNormalAt(point);
    rotateWheel(-force.perp(n));
}

void WheelParticle::render(DrawingContext& g) {
    renderCircle(g);
    g.lineStyle(1, 0xC69A01);
    for (const double turn : {0.0, 120.0, -120.0}) {
        // A copy, since rotating the rim's own vector would turn the wheel itself.
        MyVector spoke = *rim->pos;
        spoke.rotate(turn);
        g.moveTo(pos->x, pos->y);
        g.lineTo(pos->x + spoke.x, pos->y + spoke.y);
    }
}

// The rim is disposed with the wheel but stays reachable, so angle() of a disposed wheel still
// answers instead of dereferencing nothing.
void WheelParticle::dispose() {
    Particle::dispose();
    rim->dispose();
}

}  // namespace keltoengine

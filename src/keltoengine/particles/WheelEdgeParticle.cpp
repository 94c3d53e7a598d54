#include "keltoengine/particles/WheelEdgeParticle.hpp"

#include <algorithm>
#include <cmath>

#include "keltoengine/particles/WheelParticle.hpp"

namespace keltoengine {

WheelEdgeParticle::WheelEdgeParticle(double r, WheelParticle* owner)
    : Particle(r, 0, ObjectKind::WheelEdge), wheel(owner), radius(r) {}

// The drive moves the rim point by `speed` along the tangent within the step, and the Verlet
// move carries that on as spin. Scaling the point back onto the circle afterwards drops the
// radial part of each move, so a free wheel's spin levels off instead of growing by `speed` at
// every step.
void WheelEdgeParticle::solve(double dt) {
    speed += angAccel;
    angAccel = 0;
    speed = std::clamp(speed, -maximumSpeed_, maximumSpeed_);
    const double length = pos->getMagnitude();
    if (length != 0) {
        const double tx = -pos->y / length;
        const double ty = pos->x / length;
        pos->x += tx * speed;
        pos->y += ty * speed;
    }
    integrate(dt);
    pos->normalize(wheel != nullptr ? wheel->radius : radius);
}

void WheelEdgeParticle::maximumSpeed(double value) {
    maximumSpeed_ = std::fabs(value);
}

void WheelEdgeParticle::dispose() {
    Particle::dispose();
    wheel = nullptr;
}

}  // namespace keltoengine

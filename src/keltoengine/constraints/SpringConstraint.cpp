#include "keltoengine/constraints/SpringConstraint.hpp"

#include <cmath>

#include "keltoengine/core/KeltoObject.hpp"
#include "keltoengine/graphics/DrawingContext.hpp"
#include "keltoengine/utils/MathEngine.hpp"

namespace keltoengine {

SpringConstraint::SpringConstraint(std::shared_ptr<Particle> a, std::shared_ptr<Particle> b,
                                   double stiffness, double restLength)
    : particleA(std::move(a)), particleB(std::move(b)) {
    if (restLength < 0) {
        restLength = (particleA && particleB) ? particleA->distanceTo(*particleB) : 0;
    }
    SpringConstraint::restLength(restLength);
    Constraint::stiffness(stiffness);
}

void SpringConstraint::restLength(double value) {
    Constraint::restLength(value);
    restLengthSquared = restLen * restLen;
    halfInverseRest = restLen == 0 ? 0 : 0.5 / restLen;
}

void SpringConstraint::min(double value) {
    Constraint::min(value);
    restMinSquared = value * value;
}

void SpringConstraint::max(double value) {
    Constraint::max(value);
    restMaxSquared = value * value;
}

bool SpringConstraint::attached() const {
    return particleA && particleB && particleA->parent != nullptr && particleB->parent != nullptr;
}

void SpringConstraint::solve() {
    if (restLen >= 0) {
        solveConstraint(restLen, restLengthSquared);
        return;
    }
    if (!attached()) {
        unload();
        return;
    }
    const double d2 = particleA->distanceSquaredTo(*particleB);
    if (d2 < restMinSquared && restMin >= 0) {
        solveConstraint(restMin, restMinSquared);
    } else if (d2 > restMaxSquared && restMax >= 0) {
        solveConstraint(restMax, restMaxSquared);
    }
}

namespace {

// Particle::thrust for a particle known not to be fixed (and so not static), spelled out: the
// springs are the innermost loop of every step, and each spring waits for the pushes of the one
// before, so a call per end is felt.
inline void pushMovable(Particle& p, double dx, double dy, bool toParent) {
    if (toParent && p.parent != nullptr && p.parent->axisAligned) {
        p.parent->thrust(dx, dy);
        return;
    }
    p.pos->x += dx;
    p.pos->y += dy;
}

}  // namespace

void SpringConstraint::solveConstraint(double target, double targetSquared) {
    if (!attached()) {
        unload();  // may release this constraint: touch nothing after it
        return;
    }
    Particle& a = *particleA;
    Particle& b = *particleB;
    MyVector& pa = *a.pos;
    MyVector& pb = *b.pos;
    const double dx = pa.x - pb.x;
    const double dy = pa.y - pb.y;
    const double d2 = dx * dx + dy * dy;
    // e = L - c = (L^2 - d^2) / (2L), taken directly (the rest length's 1 / 2L is kept), so the
    // only division left on the chain from one spring to the next is the one by c.
    double e;
    if (target == 0) {
        e = targetSquared - d2;
    } else {
        const double half = target == restLen ? halfInverseRest : 0.5 / target;
        e = (targetSquared - d2) * half;
    }
    const double c = target - e;

    if (mBreakPoint > 0 && std::fabs(e / target) > mBreakPoint - 1) {
        mBroken = true;
        breakConstraint();  // may release this constraint: touch nothing after it
        return;
    }
    mBroken = false;
    if (c == 0) return;  // no direction to push along

    double wA = 0.5;
    double wB = 0.5;
    const bool fixedA = a.fixed();
    const bool fixedB = b.fixed();
    if (fixedA || fixedB) {
        wA = 1;
        wB = 1;
    } else if (a.mass() != b.mass()) {
        const double sum = a.mass() + b.mass();
        wA = b.mass() / sum;
        wB = a.mass() / sum;
    }
    // (A - B) / c * e * stiffness, with the one division taken once for both components.
    const double k = e * stiff / c;
    const double px = dx * k;
    const double py = dy * k;
    // Within one assembly the push stays with the particle; across assemblies an axis-aligned
    // one takes it as a whole.
    const bool toParent = a.parent != b.parent;
    if (!fixedA) pushMovable(a, px * wA, py * wA, toParent);
    if (!fixedB) pushMovable(b, -px * wB, -py * wB, toParent);
}

double SpringConstraint::getAngle() const {
    return MathEngine::getAngle(particleA->pos->x, particleA->pos->y, particleB->pos->x,
                                particleB->pos->y);
}

void SpringConstraint::render(DrawingContext& g) {
    if (mBroken || !particleA || !particleB) return;
    g.lineStyle(2, 0xE5C67B);
    g.moveTo(particleA->pos->x, particleA->pos->y);
    g.lineTo(particleB->pos->x, particleB->pos->y);
}

void SpringConstraint::render2(DrawingContext& g) {
    SpringConstraint::render(g);
}

void SpringConstraint::dispose() {
    Constraint::dispose();
    particleA.reset();
    particleB.reset();
}

Particle* SpringConstraint::getParticle(std::size_t index) const {
    if (index == 0) return particleA.get();
    if (index == 1) return particleB.get();
    return nullptr;
}

}  // namespace keltoengine

/*
 * Holds an angle by turning two arms about a shared vertex, one correction per solve call. solve
 * checks that the three particles exist and have parents, then picks a target: the fixed angle if
 * restLen is not negative, otherwise a bound that has been crossed. solveConstraint measures the
 * error and either breaks the constraint or moves the particles. dispose drops the particle
 * pointers, which attached and render test before using them.
 */
#include "keltoengine/constraints/AngularConstraint.hpp"

#include <algorithm>
#include <cmath>

#include "keltoengine/graphics/DrawingContext.hpp"
#include "keltoengine/utils/MathEngine.hpp"

namespace keltoengine {

AngularConstraint::AngularConstraint(std::shared_ptr<Particle> a, std::shared_ptr<Particle> b,
                                     std::shared_ptr<Particle> c, double min, double max,
                                     double breakPoint)
    : particleA(std::move(a)), particleB(std::move(b)), particleC(std::move(c)) {
    stiff = 1;
    Constraint::breakPoint(breakPoint);
    if (min == -1 && max == -1) {
        const double angle = attached() ? getAngle() : 0;
        restMin = angle;
        restMax = angle;
        restLen = angle;
    } else {
        Constraint::min(min);
        Constraint::max(max);
    }
}

bool AngularConstraint::attached() const {
    return particleA && particleB && particleC && particleA->parent != nullptr &&
           particleB->parent != nullptr && particleC->parent != nullptr;
}

// Needs all three particles, since the pointers are used unchecked; solve calls attached first.
double AngularConstraint::getAngle() const {
    const MyVector& b = *particleB->pos;
    MyVector u(particleA->pos->x - b.x, particleA->pos->y - b.y);
    MyVector w(particleC->pos->x - b.x, particleC->pos->y - b.y);
    u.normalize();
    w.normalize();
    const double cosine = std::clamp(u.dot(w), -1.0, 1.0);
    const double angle = std::acos(cosine) * MathEngine::toDeg;
    // acos gives only 0 to 180, so the sign of the cross product tells which side C is on. With BA
    // = (1, 0) and BC = (0, -1), acos gives 90, the cross product is -1 and the result is 270.
    return u.x * w.y - u.y * w.x < 0 ? 360 - angle : angle;
}

MyVector AngularConstraint::getCenter() const {
    const MyVector& a = *particleA->pos;
    const MyVector& b = *particleB->pos;
    const MyVector& c = *particleC->pos;
    return {(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3};
}

void AngularConstraint::solve() {
    if (!attached()) {
        unload();  // may release this constraint: touch nothing after it
        return;
    }
    if (restLen >= 0) {
        solveConstraint(restLen, restLen * restLen);
        return;
    }
    const double angle = getAngle();
    // A negative bound is unset and never corrects, leaving that side free.
    if (angle < restMin && restMin >= 0) {
        solveConstraint(restMin, restMin * restMin);
    } else if (angle > restMax && restMax >= 0) {
        solveConstraint(restMax, restMax * restMax);
    }
}

void AngularConstraint::solveConstraint(double target, double /*targetSquared*/) {
    const double e = target - getAngle();
    // A break point of 0 turns breaking off. With 30, a target of 90 and an angle of 50, e is 40
    // and the constraint breaks.
    if (mBreakPoint != 0 && std::fabs(e) > mBreakPoint) {
        mBroken = true;
        breakConstraint();  // may release this constraint: touch nothing after it
        return;
    }
    mBroken = false;

    Particle& a = *particleA;
    Particle& b = *particleB;
    Particle& c = *particleC;
    // Taken before any move, as the later shift is measured from it.
    const MyVector g0 = getCenter();
    const MyVector vertex = *b.pos;
    MyVector ba(a.pos->x - vertex.x, a.pos->y - vertex.y);
    // Opposite half turns share the error: at stiffness 1, e = 20 turns BA by -10 and BC by +10,
    // opening the angle by 20.
    ba.rotate(-e / 2 * stiff);
    a.thrustTo(vertex.x + ba.x, vertex.y + ba.y);
    MyVector bc(c.pos->x - vertex.x, c.pos->y - vertex.y);
    bc.rotate(e / 2 * stiff);
    c.thrustTo(vertex.x + bc.x, vertex.y + bc.y);

    const MyVector g1 = getCenter();
    const double sx = g0.x - g1.x;
    const double sy = g0.y - g1.y;
    a.thrust(sx, sy);
    b.thrust(sx, sy);
    c.thrust(sx, sy);
}

void AngularConstraint::flip() {
    if (restLen >= 0) {
        restLen = 360 - restLen;
        return;
    }
    // Mirroring reverses the order of the bounds, hence the swap. An unset one stays -1: [-1, 120]
    // becomes [240, -1].
    std::swap(restMin, restMax);
    if (restMin >= 0) restMin = 360 - restMin;
    if (restMax >= 0) restMax = 360 - restMax;
}

void AngularConstraint::render(DrawingContext& g) {
    if (mBroken || restLen >= 0 || !particleA || !particleB || !particleC) return;
    const MyVector& b = *particleB->pos;
    const MyVector ray(particleA->pos->x - b.x, particleA->pos->y - b.y);
    const auto draw = [&](double bound, int colour) {
        if (bound == -1) return;
        MyVector r = ray;
        r.normalize(20);
        r.rotate(bound);
        g.lineStyle(1, colour);
        g.moveTo(b.x, b.y);
        g.lineTo(b.x + r.x, b.y + r.y);
    };
    draw(restMin, 0x00FF00);
    draw(restMax, 0xFF0000);
}

void AngularConstraint::dispose() {
    Constraint::dispose();
    particleA.reset();
    particleB.reset();
    particleC.reset();
}

Particle* AngularConstraint::getParticle(std::size_t index) const {
    if (index == 0) return particleA.get();
    if (index == 1) return particleB.get();
    if (index == 2) return particleC.get();
    return nullptr;
}

}  // namespace keltoengine

/*
 * Moves a point mass by Verlet steps: forces gather in accel, and a step turns them and the
 * distance from old to pos into the next position. Outside the step, a change to pos alone or to
 * old alone alters the speed that the next step carries on. Forces, thrusts and set velocities go
 * to the parent instead when it is axis-aligned, unless toParent is false.
 */
#include "keltoengine/primitives/Particle.hpp"

#include <cassert>
#include <cmath>

#include "keltoengine/collisions/DetectionModes.hpp"
#include "keltoengine/core/KeltoObject.hpp"

namespace keltoengine {

Particle::Particle(double x, double y) : Particle(x, y, ObjectKind::Particle) {}

Particle::Particle(double x, double y, ObjectKind kind)
    : CollisionObject(kind, "Particle"),
      pos(std::make_shared<MyVector>(x, y)),
      old(x, y),
      old2(x, y) {}

void Particle::mass(double value) {
    if (value < 0) value = 0;
    mass_ = value;
    // A mass of 4 gives 0.25. At mass 0 the two fields are not reciprocals: the finite 10000
    // avoids dividing by zero.
    inverseMass_ = value == 0 ? 10000 : 1 / value;
}

void Particle::updateBoundingBox() {
    minX = maxX = pos->x;
    minY = maxY = pos->y;
    if (raycast_) {
        minX = std::fmin(minX, old.x);
        maxX = std::fmax(maxX, old.x);
        minY = std::fmin(minY, old.y);
        maxY = std::fmax(maxY, old.y);
    }
}

void Particle::integrate(double dt) {
    if (fixed_ || static_ || !active) return;
    verletStep(dt);
}

// pos += (pos - old + accel * dt) * (1 - drag): the acceleration is scaled by dt once, and drag
// damps the whole displacement, acceleration included.
void Particle::verletStep(double dt) {
    // Runs before the start position is saved, so a shift of pos made in this hook counts as speed
    // and is damped with the rest.
    beforeIntegrate(dt);
    // A copy of the values is needed because the shared vector is changed in place below. With
    // pos.x 10, old.x 8, accel.x 1, dt 1 and drag 0.1, the move is (2 + 1) * 0.9 = 2.7, to 12.7.
    const MyVector p = *pos;
    const double damping = 1 - (parent != nullptr ? parent->drag : 0);
    pos->x += (pos->x - old.x + accel.x * dt) * damping;
    pos->y += (pos->y - old.y + accel.y * dt) * damping;
    old = p;
    old2 = p;
    // Forces last for one step; a constant one has to be applied again before each step.
    accel = MyVector{};
    velocity = MyVector{pos->x - old.x, pos->y - old.y};
    assert(std::isfinite(pos->x) && std::isfinite(pos->y) &&
           "a particle's position became non-finite in this step: check forces, masses and "
           "zero-length surfaces added since the last one");
    if (detectionMode_ == DetectionModes::LIMIT_VELOCITY ||
        detectionMode_ == DetectionModes::HYBRID_RAYCAST) {
        raycast_ = false;
        const double s = velocity.getMagnitudeSquared();
        // False while the limit is not-a-number, so neither branch runs until setMaxVel has been
        // called.
        if (s > maxVelSquared_) {
            if (detectionMode_ == DetectionModes::LIMIT_VELOCITY) {
                velocity.normalize(maxVel_);
                // Shifts old, not pos: a 10 pixel move under a limit of 8 stays as made, but the
                // next step starts from a speed of 8. The start of the move remains in old2.
                setVelocity(velocity);
            } else {
                raycast_ = true;
            }
        }
    }
    afterIntegrate(dt);
}

void Particle::applyForce(const MyVector& force, bool toParent) {
    if (fixed_ || static_) return;
    if (toParent && parent != nullptr && parent->axisAligned) {
        parent->applyForce(force);
        return;
    }
    accel.add(force);
}

void Particle::thrust(double dx, double dy, bool toParent) {
    if (fixed_ || static_) return;
    if (toParent && parent != nullptr && parent->axisAligned) {
        parent->thrust(dx, dy);
        return;
    }
    pos->x += dx;
    pos->y += dy;
}

void Particle::thrustTo(double x, double y, double ease) {
    // An ease of 4 covers a quarter of the distance, so 8 pixels become 2. It must not be 0.
    thrust((x - pos->x) / ease, (y - pos->y) / ease);
}

void Particle::move(double dx, double dy) {
    pos->x += dx;
    pos->y += dy;
    old.x += dx;
    old.y += dy;
}

void Particle::moveTo(double x, double y, double ease) {
    move((x - pos->x) / ease, (y - pos->y) / ease);
}

void Particle::setPosition(double x, double y) {
    pos->setPos(x, y);
    old.setPos(x, y);
}

void Particle::setVelocity(const MyVector& v, bool toParent) {
    if (toParent && parent != nullptr && parent->axisAligned) {
        parent->setVelocity(v);
        return;
    }
    // With pos.x 10 and v.x 3, old.x becomes 7. The velocity field keeps its value until something
    // else updates it, such as the next step.
    old.setPos(pos->x - v.x, pos->y - v.y);
}

void Particle::addVelocity(const MyVector& v) {
    old.subtract(v);
}

void Particle::pointForce(const MyVector& point, double strength) {
    const MyVector d{point.x - pos->x, point.y - pos->y};
    const double m2 = d.getMagnitudeSquared();
    if (m2 == 0) {
        // No direction exists at zero distance, so the push goes straight up on screen for a
        // positive strength instead of dividing by zero.
        applyForce(MyVector{0, -strength});
    } else {
        // Dividing by the squared distance both normalizes d and weakens the push. For d (3, 4)
        // and strength 10 the factor is -0.4, giving (-1.2, -1.6), of magnitude 2 = 10 / 5.
        applyForce(MyVector{d.x * (-strength / m2), d.y * (-strength / m2)});
    }
}

// The normal of r = centre - pos scaled by -a is (r.y a, -r.x a): clockwise on screen about the
// centre for a positive angle.
void Particle::rotationalForce(double degrees, const MyVector& centre) {
    if (fixed_ || static_ || !active) return;
    const MyVector r{centre.x - pos->x, centre.y - pos->y};
    applyForce(r.getNormal(-degrees * std::numbers::pi / 180));
}

// Moves along the tangent, not the arc, so the distance from the centre grows: 90 degrees at
// distance 10 is a straight move of about 15.7, ending about 18.6 away.
void Particle::rotationalThrust(double degrees, const MyVector& centre) {
    if (fixed_ || static_ || !active) return;
    const MyVector r{centre.x - pos->x, centre.y - pos->y};
    thrustVector(r.getNormal(-degrees * std::numbers::pi / 180));
}

void Particle::solveBoundsCollisions(const BoundingBox& box) {
    if (fixed_) return;
    if (pos->x < box.minX) thrustTo(box.minX, pos->y);
    if (pos->x > box.maxX) thrustTo(box.maxX, pos->y);
    if (pos->y < box.minY) thrustTo(pos->x, box.minY);
    if (pos->y > box.maxY) thrustTo(pos->x, box.maxY);
}

std::shared_ptr<Particle> Particle::clone() const {
    // The copy gets a position vector of its own, so whatever shares this particle's pos does not
    // follow the clone. The speed limit is copied below, but the detection mode that would use it
    // is not.
    auto copy = std::make_shared<Particle>(pos->x, pos->y);
    copy->old = old;
    copy->accel = accel;
    copy->velocity = velocity;
    copy->mass(mass_);
    copy->maxVel_ = maxVel_;
    copy->maxVelSquared_ = maxVelSquared_;
    return copy;
}

void Particle::dispose() {
    CollisionObject::dispose();
}

void Particle::setMaxVel(double limit) {
    maxVel_ = std::fabs(limit);
    maxVelSquared_ = maxVel_ * maxVel_;
}

void Particle::beforeIntegrate(double) {}
void Particle::afterIntegrate(double) {}

}  // namespace keltoengine

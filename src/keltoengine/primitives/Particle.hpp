#pragma once

// The point mass and its Verlet step. A particle has no velocity state of its own: velocity is
// pos - old. thrust() moves pos alone (and so changes the velocity), move() moves pos and old
// together (a translation), applyForce() adds to accel, which the next integrate() consumes.
// dt multiplies the acceleration once (not dt squared): with dt = 1 a constant force g raises
// the speed by g pixels per step each step.
//
// `pos` is shared: surfaces, constraints, attachers and magnets hold this very vector. The other
// vectors are the particle's own. A particle integrates only through its assembly, whose `drag`
// it reads.

#include <memory>

#include "keltoengine/core/CollisionObject.hpp"
#include "keltoengine/core/MyVector.hpp"
#include "keltoengine/utils/BoundingBox.hpp"

namespace keltoengine {

class Particle : public CollisionObject {
  public:
    // Made by the particle itself. Surfaces may share it (a dynamic surface's end, a surface
    // riding on the particle), but no other particle: while the particle is fixed, nothing in a
    // step moves it.
    std::shared_ptr<MyVector> pos;
    // Position one step ago.
    MyVector old;
    // Position at the start of the latest integrate(), untouched by later thrusts (the start of
    // the swept test).
    MyVector old2;
    // Forces accumulated since the last step.
    MyVector accel;
    // pos - old as left by the latest step (and the reaction solver).
    MyVector velocity;

    Particle(double x, double y);

    double mass() const { return mass_; }
    // Negative masses become 0; a massless particle counts as very light (inverse mass 10000).
    void mass(double value);
    double inverseMass() const { return inverseMass_; }

    // A point box at pos, grown to include old while the swept test is on.
    void updateBoundingBox() override;

    virtual void integrate(double dt = 1);

    // Ignored when fixed or static; handed to an axis-aligned parent as a whole.
    void applyForce(const MyVector& force, bool toParent = true) final;
    void thrust(double dx, double dy, bool toParent = true) final;
    void thrustTo(double x, double y, double ease = 1);
    void thrustVector(const MyVector& v) { thrust(v.x, v.y); }
    // Translation without a change of velocity; moves fixed particles too.
    void move(double dx, double dy);
    void moveTo(double x, double y, double ease = 1);
    // Places the particle at rest (old2 is kept).
    void setPosition(double x, double y);
    void setVelocity(const MyVector& v, bool toParent = true);
    void addVelocity(const MyVector& v);
    // Pushes away from the point with magnitude strength / distance.
    void pointForce(const MyVector& point, double strength) override;
    // Clockwise on screen around the centre for positive degrees, magnitude |r| * radians.
    void rotationalForce(double degrees, const MyVector& centre);
    void rotationalThrust(double degrees, const MyVector& centre);
    // Keeps the particle inside the box (circles keep their whole radius inside).
    virtual void solveBoundsCollisions(const BoundingBox& box);
    // Velocity response against a fixed object (or any object with dynamicObjectCollisions).
    void solveReactions() override;

    double distanceTo(const Particle& other) const { return pos->distanceTo(*other.pos); }
    double distanceSquaredTo(const Particle& other) const {
        return pos->distanceSquaredTo(*other.pos);
    }
    // A plain particle with the same motion state and mass; nothing else carries over.
    std::shared_ptr<Particle> clone() const;

    void dispose() override;

    // Speed limit of detection modes 1 and 3 (not-a-number: never triggers).
    double maxVel() const { return maxVel_; }

  protected:
    Particle(double x, double y, ObjectKind kind);

    // The step itself, without the fixed/active guard, for kinds that extend integrate().
    void verletStep(double dt);
    void setMaxVel(double limit);
    virtual void beforeIntegrate(double dt);
    virtual void afterIntegrate(double dt);

  private:
    double mass_ = 1;
    double inverseMass_ = 1;
    double maxVel_ = notANumber;
    double maxVelSquared_ = notANumber;
};

}  // namespace keltoengine

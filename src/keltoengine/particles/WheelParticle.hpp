#pragma once

// The driven wheel: the tank's six wheels and the levels' rolling balls. A wheel collides as a
// circle and, through its rim point, turns: drive requests become rim speed, and the traction
// pass turns the spin into a push along the ground it touches. Position and radius in pixels
// (y down), rim speed in pixels per step, angles as bearings in degrees (0 up, 90 right,
// clockwise on screen).
//
// Ownership: the assembly's particle list owns the wheel; the wheel owns its rim.

#include <memory>

#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/particles/WheelEdgeParticle.hpp"

namespace keltoengine {

// A circle that spins and drives. Its spin lives in `rim`. The wheel's angle is the bearing of
// the rim point: 90 when new (rim to the right of the centre), growing clockwise on screen.
// A wheel's radius must be above 0.
class WheelParticle : public CircleParticle {
  public:
    std::shared_ptr<WheelEdgeParticle> rim;

    WheelParticle(double x, double y, double radius);

    // Positive amounts drive clockwise on screen (to the right on level ground); they reach the
    // rim's speed at the next step.
    void rotateWheel(double amount) { rim->angAccel += amount; }
    double angle() const { return rim->pos->getAngle(); }
    // Turns the rim point; its old position stays, so the turn also becomes spin.
    void angle(double bearing) { rim->pos->setAngle(bearing); }
    double getMaxSpeed() const { return rim->maximumSpeed(); }
    void setMaxSpeed(double value) { rim->maximumSpeed(value); }
    void setRadius(double value) override;

    void integrate(double dt = 1) override;
    // Traction exchange with the ground, then the velocity response against a fixed object.
    void solveReactions() override;
    void thrustPoint(double dx, double dy, const MyVector& point) override;
    void applyForcePoint(const MyVector& force, const MyVector& point) override;
    void render(DrawingContext& g) override;
    void dispose() override;
};

}  // namespace keltoengine

#pragma once

// What makes a wheel turn: the point on its rim, kept relative to the wheel's centre in pixels
// (y down), whose Verlet step is the wheel's spin and whose `speed` (pixels per step along the
// rim, clamped to the maximum speed) is the motor that rotateWheel feeds.
//
// Ownership: the wheel owns its rim through a std::shared_ptr; `wheel` is a non-owning
// back-reference, cleared by dispose().

#include "keltoengine/primitives/Particle.hpp"

namespace keltoengine {

class WheelParticle;

// The rim point of a wheel, relative to the wheel's centre: pos - old is the free spin per
// step, `speed` the motor speed along the rim in pixels per step. Only WheelParticle makes one;
// it is never listed in an assembly, but its parent is the wheel's assembly (for drag).
class WheelEdgeParticle : public Particle {
  public:
    WheelParticle* wheel;
    double radius;
    double speed = 0;
    // Drive requests since the rim's last step.
    double angAccel = 0;

    WheelEdgeParticle(double radius, WheelParticle* owner);

    // The rim step, run by the wheel right after its own step: drive, spin, back onto the circle.
    void solve(double dt);
    double maximumSpeed() const { return maximumSpeed_; }
    void maximumSpeed(double value);
    void dispose() override;

  private:
    double maximumSpeed_ = 10;
};

}  // namespace keltoengine

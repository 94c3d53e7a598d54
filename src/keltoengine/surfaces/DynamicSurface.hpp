#pragma once

// A surface whose ends are two particles' positions: it moves with them and hands pushes and
// forces on to them. A push at parameter t gives end A the share (1 - t) + 2k and end B the
// share t + 2k, with k = min(t, 1 - t), each times that end's inverse mass: a push in the middle
// moves both ends by 1.5 times the push. Fixed ends are skipped; a fixed surface passes nothing
// through thrustAt/applyForceAt. It does not own its particles.

#include <memory>

#include "keltoengine/primitives/Particle.hpp"
#include "keltoengine/primitives/Surface.hpp"

namespace keltoengine {

class DynamicSurface : public Surface {
  public:
    std::shared_ptr<Particle> particleB;
    std::shared_ptr<Particle> particleA;

    DynamicSurface(std::shared_ptr<Particle> a, std::shared_ptr<Particle> b, double radius = 0);

    void thrustPoint(double dx, double dy, const MyVector& point) override;
    // Each end receives the whole force.
    void applyForce(const MyVector& force, bool toParent = true) override;
    void dispose() override;
    void applyForceAt(const MyVector& force, double t) override;
    double massOnSurface(double t) const override;
    // Both ends move by the whole amount.
    void thrust(double dx, double dy, bool toParent = true) override;
    void applyForcePoint(const MyVector& force, const MyVector& point) override;
    void thrustAt(double x, double y, double t) override;
    // Also freezes both end particles.
    void makeStatic() override;

  private:
    void thruster(double x, double y, double t, MyVector& targetA, MyVector& targetB) const;
};

}  // namespace keltoengine

#pragma once

// Keeps the angle at a middle particle B, from BA to BC, at a target or within bounds. Angles
// are in degrees in [0, 360), measured from BA towards BC the way positive turns go on the
// stage (from +x towards +y, clockwise on screen). The rest length, min and max of the base are
// angles here, and the break point is an angle difference.
//
// Each correction turns BA by -e/2 * stiffness and BC by +e/2 * stiffness about B (e the error,
// not wrapped: from 350 to a target of 10 it is -340), then moves all three particles back so the
// triangle's centre stays where it was.

#include <memory>

#include "keltoengine/primitives/Constraint.hpp"
#include "keltoengine/primitives/Particle.hpp"

namespace keltoengine {

class AngularConstraint : public Constraint {
  public:
    std::shared_ptr<Particle> particleA;
    std::shared_ptr<Particle> particleB;  // the vertex
    std::shared_ptr<Particle> particleC;

    // Stiffness 1. Without bounds (both -1) the angle now becomes the fixed target; otherwise
    // the bounds apply.
    AngularConstraint(std::shared_ptr<Particle> a, std::shared_ptr<Particle> b,
                      std::shared_ptr<Particle> c, double min = -1, double max = -1,
                      double breakPoint = 0);

    // The angle at B in [0, 360). The cosine is clamped, so nearly straight or folded angles
    // stay defined.
    double getAngle() const;
    // The mean of the three positions.
    MyVector getCenter() const;
    void solve() override;
    // Mirror image: a fixed angle t becomes 360 - t; bounds swap, then each set bound b becomes
    // 360 - b (so [90, 180] becomes [180, 270]).
    void flip() override;
    bool isAngular() const override { return true; }
    // In bounds mode, two short rays from B: BA turned by the lower (green) and by the upper
    // (red) bound.
    void render(DrawingContext& g) override;
    void dispose() override;

    std::size_t numParticles() const override { return 3; }
    Particle* getParticle(std::size_t index) const override;

  protected:
    void solveConstraint(double target, double targetSquared) override;

  private:
    bool attached() const;
};

}  // namespace keltoengine

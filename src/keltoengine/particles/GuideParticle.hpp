#pragma once

#include "keltoengine/primitives/Particle.hpp"

namespace keltoengine {

// A particle no force moves: only its inertia, thrusts and constraints do.
class GuideParticle : public Particle {
  public:
    GuideParticle(double x, double y);

    void integrate(double dt = 1) override;
    void render(DrawingContext& g) override;
};

}  // namespace keltoengine

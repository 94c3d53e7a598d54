#pragma once

// A construction point: a particle that gravity, constant forces and magnets leave alone and
// that collides with nothing, for joints and anchors that only constraints, thrusts and its own
// inertia move (the assembly's drag still damps it). Kept in its assembly's `guides` list, which
// owns it; its outline is drawn fully transparent. Position in pixels, y down.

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

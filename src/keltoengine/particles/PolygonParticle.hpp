#pragma once

#include "keltoengine/primitives/Particle.hpp"

namespace keltoengine {

// A particle kind of its own list with no behaviour beyond Particle's; its collision tests do
// nothing.
class PolygonParticle : public Particle {
  public:
    PolygonParticle(double x, double y);
};

}  // namespace keltoengine

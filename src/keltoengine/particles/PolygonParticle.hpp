#pragma once

// A point kept in its assembly's `polygons` list, apart from the colliding particles: it moves by
// Particle's Verlet step under the assembly's forces, and although the broad phase offers its
// pairs, every narrow-phase test of a polygon point does nothing. The list owns it. Position in
// pixels, y down.

#include "keltoengine/primitives/Particle.hpp"

namespace keltoengine {

class PolygonParticle : public Particle {
  public:
    PolygonParticle(double x, double y);
};

}  // namespace keltoengine

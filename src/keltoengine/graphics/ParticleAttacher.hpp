#pragma once

// A picture that rides on a particle without turning, such as a plank of the rope bridge on its
// rope particle: its position is the particle's plus a fixed offset, in pixels (y down). The
// attacher shares the particle's pos vector, not the particle; dispose() drops the vector.

#include "keltoengine/graphics/DisplayAttacher.hpp"

namespace keltoengine {

class Particle;

// A DisplayAttacher on a particle's position vector (shared, so it follows the particle).
class ParticleAttacher : public DisplayAttacher {
  public:
    ParticleAttacher(std::shared_ptr<AttachableDisplay> disp,
                     const std::shared_ptr<Particle>& particle, double xOffset = 0,
                     double yOffset = 0);
};

}  // namespace keltoengine

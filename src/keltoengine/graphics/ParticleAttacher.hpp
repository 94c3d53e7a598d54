#pragma once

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

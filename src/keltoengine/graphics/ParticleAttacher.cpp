/*
 * Hands a particle's position vector to DisplayAttacher, which does the rest; a null particle
 * gives a null anchor, so updates do nothing.
 */
#include "keltoengine/graphics/ParticleAttacher.hpp"

#include "keltoengine/primitives/Particle.hpp"

namespace keltoengine {

ParticleAttacher::ParticleAttacher(std::shared_ptr<AttachableDisplay> disp,
                                   const std::shared_ptr<Particle>& particle, double xOffset,
                                   double yOffset)
    : DisplayAttacher(std::move(disp), particle ? particle->pos : nullptr, xOffset, yOffset) {}

}  // namespace keltoengine

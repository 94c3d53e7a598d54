#include "game/SceneModel/SurfaceMove.hpp"

#include "keltoengine/primitives/Particle.hpp"

namespace rolvanes::game {

SurfaceMove::SurfaceMove(std::shared_ptr<keltoengine::KeltoEngine> engine,
                         std::shared_ptr<keltoengine::Particle> a,
                         std::shared_ptr<keltoengine::Particle> b, double radius, double speed,
                         bool way)
    : ShuttlingSurface(std::move(engine), std::move(a), std::move(b), radius, speed, way,
                       phasePeriodMs, false) {}

// A translation of both positions, so the platform carries no speed of its own into contacts.
void SurfaceMove::travel(double dx) {
    particleA->move(dx, 0);
    particleB->move(dx, 0);
}

}  // namespace rolvanes::game

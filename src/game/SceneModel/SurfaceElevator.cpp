#include "game/SceneModel/SurfaceElevator.hpp"

#include "keltoengine/primitives/Particle.hpp"

namespace rolvanes::game {

SurfaceElevator::SurfaceElevator(std::shared_ptr<keltoengine::KeltoEngine> engine,
                                 std::shared_ptr<keltoengine::Particle> a,
                                 std::shared_ptr<keltoengine::Particle> b, double radius,
                                 double speed, bool way)
    : ShuttlingSurface(std::move(engine), std::move(a), std::move(b), radius, speed, way,
                       phasePeriodMs, true) {}

// Only the current positions move: the particles are static, so nothing integrates them.
void SurfaceElevator::travel(double dy) {
    particleA->pos->y += dy;
    particleB->pos->y += dy;
}

}  // namespace rolvanes::game

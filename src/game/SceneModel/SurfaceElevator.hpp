// A platform that goes up and down with pauses: it travels for one phase (3 s, 90 steps of
// `speed`), stands for one phase, travels back, stands again; a whole cycle lasts 12 s. Travel
// is counted in steps, never clamped to heights. `way` set goes up (y decreasing) first.
#pragma once

#include "game/SceneModel/ShuttlingSurface.hpp"

namespace rolvanes::game {

class SurfaceElevator final : public ShuttlingSurface {
  public:
    static constexpr double phasePeriodMs = 3000;

    // `radius` is the surface's own. Both timers start at once.
    SurfaceElevator(std::shared_ptr<keltoengine::KeltoEngine> engine,
                    std::shared_ptr<keltoengine::Particle> a,
                    std::shared_ptr<keltoengine::Particle> b, double radius, double speed,
                    bool way);

  private:
    void travel(double dy) override;
};

}  // namespace rolvanes::game

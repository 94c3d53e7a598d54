// A platform that goes up and down with pauses: it travels for one phase (3 s, 90 steps of
// `speed`), stands for one phase, travels back, stands again; a whole cycle lasts 12 s. Travel
// is counted in steps, never clamped to heights.
#pragma once

#include "game/SceneModel/MovingSurface.hpp"

namespace rolvanes::game {

class SurfaceElevator final : public MovingSurface {
  public:
    static constexpr double phasePeriodMs = 3000;

    // `radius` is the surface's own; `way` set goes up first. Both timers start at once.
    SurfaceElevator(std::shared_ptr<keltoengine::KeltoEngine> engine,
                    std::shared_ptr<keltoengine::Particle> a,
                    std::shared_ptr<keltoengine::Particle> b, double radius, double speed,
                    bool way);

    // Units per step.
    double speed = 0;
    // Set: upwards (y decreasing).
    bool way = false;
    // Which half of the phase cycle comes next: set stops, clear restarts.
    bool onOff = true;

    const runtime::Timer& phaseTimer() const { return timer2; }

  protected:
    void stopTimers() override;

  private:
    void step();
    void phase();

    runtime::Timer timer2{phasePeriodMs};
};

}  // namespace rolvanes::game

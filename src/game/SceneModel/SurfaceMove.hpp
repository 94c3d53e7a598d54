// A platform that shuttles left and right without pausing: the step timer never stops, and the
// direction turns at 6 s and then every 12 s, so the first leg is half as long as the others and
// the platform swings symmetrically about where it was built (180 steps to either side).
#pragma once

#include "game/SceneModel/MovingSurface.hpp"

namespace rolvanes::game {

class SurfaceMove final : public MovingSurface {
  public:
    static constexpr double phasePeriodMs = 6000;

    // `radius` is the surface's own; `way` set goes left first. Both timers start at once.
    SurfaceMove(std::shared_ptr<keltoengine::KeltoEngine> engine,
                std::shared_ptr<keltoengine::Particle> a, std::shared_ptr<keltoengine::Particle> b,
                double radius, double speed, bool way);

    // Units per step.
    double speed = 0;
    // Set: leftwards (x decreasing).
    bool way = false;
    // Set: the next phase tick turns the platform round.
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

// A platform that shuttles left and right without pausing: the step timer never stops, and the
// direction turns at 6 s and then every 12 s, so the first leg is half as long as the others and
// the platform swings symmetrically about where it was built (180 steps to either side). `way`
// set goes left (x decreasing) first.
#pragma once

#include "game/SceneModel/ShuttlingSurface.hpp"

namespace rolvanes::game {

class SurfaceMove final : public ShuttlingSurface {
  public:
    static constexpr double phasePeriodMs = 6000;

    // `radius` is the surface's own. Both timers start at once.
    SurfaceMove(std::shared_ptr<keltoengine::KeltoEngine> engine,
                std::shared_ptr<keltoengine::Particle> a, std::shared_ptr<keltoengine::Particle> b,
                double radius, double speed, bool way);

  private:
    void travel(double dx) override;
};

}  // namespace rolvanes::game

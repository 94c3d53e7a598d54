// What the two back-and-forth platforms share: a step timer that moves the platform `speed` units
// a step one way, and a phase timer that turns it round every other tick (and, for a platform that
// pauses, stops it between). The step itself (how the particles move, along which axis) is each
// platform's own.
#pragma once

#include "game/SceneModel/MovingSurface.hpp"

namespace rolvanes::game {

class ShuttlingSurface : public MovingSurface {
  public:
    // Units per step.
    double speed = 0;
    // Set: towards decreasing coordinates (up, or left).
    bool way = false;
    // Which half of the phase cycle comes next: set turns (and stops a pausing platform), clear
    // goes on (and restarts it).
    bool onOff = true;

    const runtime::Timer& phaseTimer() const { return timer2; }

  protected:
    // Both timers start at once.
    ShuttlingSurface(std::shared_ptr<keltoengine::KeltoEngine> engine,
                     std::shared_ptr<keltoengine::Particle> a,
                     std::shared_ptr<keltoengine::Particle> b, double radius, double speed,
                     bool way, double phasePeriodMs, bool pauses);

    void stopTimers() override;
    // Moves both particles by `d` along the platform's axis.
    virtual void travel(double d) = 0;

  private:
    void step();
    void phase();

    bool pauses_;
    runtime::Timer timer2;
};

}  // namespace rolvanes::game

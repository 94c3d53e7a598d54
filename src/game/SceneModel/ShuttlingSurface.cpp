/*
 * Two timers drive a platform through its subclass's travel override: the step timer asks for one
 * displacement per tick, and the phase timer alternately flips the direction and lets the motion
 * go on.
 */
#include "game/SceneModel/ShuttlingSurface.hpp"

#include "runtime/Event.hpp"

namespace rolvanes::game {

ShuttlingSurface::ShuttlingSurface(std::shared_ptr<keltoengine::KeltoEngine> engine,
                                   std::shared_ptr<keltoengine::Particle> a,
                                   std::shared_ptr<keltoengine::Particle> b, double radius,
                                   double speed, bool way, double phasePeriodMs, bool pauses)
    : MovingSurface(std::move(engine), std::move(a), std::move(b), radius),
      speed(speed),
      way(way),
      pauses_(pauses),
      timer2(phasePeriodMs) {
    timer.addEventListener(runtime::TimerEvent::TIMER, this, &ShuttlingSurface::step);
    timer2.addEventListener(runtime::TimerEvent::TIMER, this, &ShuttlingSurface::phase);
    timer.start();
    timer2.start();
}

void ShuttlingSurface::step() {
    travel(way ? -speed : speed);
}

void ShuttlingSurface::phase() {
    // With a 3000 ms period, the tick at 3 s flips way and, if pausing, stops the steps; the tick
    // at 6 s restarts them in the new direction; the next flip comes at 9 s.
    if (onOff) {
        if (pauses_) timer.stop();
        way = !way;
        onOff = false;
    } else {
        if (pauses_) timer.start();
        onOff = true;
    }
}

void ShuttlingSurface::stopTimers() {
    timer.stop();
    timer2.stop();
    timer.removeEventListener(runtime::TimerEvent::TIMER, this, &ShuttlingSurface::step);
    timer2.removeEventListener(runtime::TimerEvent::TIMER, this, &ShuttlingSurface::phase);
}

}  // namespace rolvanes::game

/*
 * Shifts a platform sideways by moving both end particles equally on each step tick. A slower
 * phase timer changes only the direction flag, which the next step reads, so the motion never
 * halts at a turn.
 */
#include "game/SceneModel/SurfaceMove.hpp"

#include "keltoengine/primitives/Particle.hpp"
#include "runtime/Event.hpp"

namespace rolvanes::game {

SurfaceMove::SurfaceMove(std::shared_ptr<keltoengine::KeltoEngine> engine,
                         std::shared_ptr<keltoengine::Particle> a,
                         std::shared_ptr<keltoengine::Particle> b, double radius, double speed,
                         bool way)
    : MovingSurface(std::move(engine), std::move(a), std::move(b), radius), speed(speed), way(way) {
    timer.addEventListener(runtime::TimerEvent::TIMER, this, &SurfaceMove::step);
    timer2.addEventListener(runtime::TimerEvent::TIMER, this, &SurfaceMove::phase);
    timer.start();
    timer2.start();
}

// A translation of both positions, so the platform carries no speed of its own into contacts.
void SurfaceMove::step() {
    const double dx = way ? -speed : speed;
    particleA->move(dx, 0);
    particleB->move(dx, 0);
}

void SurfaceMove::phase() {
    // Only every second tick turns the platform: way flips at 6 s, 18 s and 30 s, while the ticks
    // at 12 s and 24 s just arm the next turn. That gives 180 steps out, then 360 across.
    if (onOff) {
        way = !way;
        onOff = false;
    } else {
        onOff = true;
    }
}

// Both timers call into this object, so both are stopped and their listeners removed.
void SurfaceMove::stopTimers() {
    timer.stop();
    timer2.stop();
    timer.removeEventListener(runtime::TimerEvent::TIMER, this, &SurfaceMove::step);
    timer2.removeEventListener(runtime::TimerEvent::TIMER, this, &SurfaceMove::phase);
}

}  // namespace rolvanes::game

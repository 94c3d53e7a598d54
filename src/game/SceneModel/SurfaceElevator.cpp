/*
 * Moves a platform vertically by shifting both of its end particles equally on each tick of the
 * step timer. A second, slower timer switches the first one off and on, and reverses the direction
 * at the moment of stopping, so the next trip runs the other way.
 */
#include "game/SceneModel/SurfaceElevator.hpp"

#include "keltoengine/primitives/Particle.hpp"
#include "runtime/Event.hpp"

namespace rolvanes::game {

SurfaceElevator::SurfaceElevator(std::shared_ptr<keltoengine::KeltoEngine> engine,
                                 std::shared_ptr<keltoengine::Particle> a,
                                 std::shared_ptr<keltoengine::Particle> b, double radius,
                                 double speed, bool way)
    : MovingSurface(std::move(engine), std::move(a), std::move(b), radius), speed(speed), way(way) {
    timer.addEventListener(runtime::TimerEvent::TIMER, this, &SurfaceElevator::step);
    timer2.addEventListener(runtime::TimerEvent::TIMER, this, &SurfaceElevator::phase);
    timer.start();
    timer2.start();
}

// Only the current positions move: the particles are static, so nothing integrates them.
void SurfaceElevator::step() {
    const double dy = way ? -speed : speed;
    particleA->pos->y += dy;
    particleB->pos->y += dy;
}

void SurfaceElevator::phase() {
    // Starting with way clear, the platform sinks until 3 s, stops and sets way; at 6 s it rises,
    // at 9 s it stops and clears way, and at 12 s it sinks again.
    if (onOff) {
        timer.stop();
        way = !way;
        onOff = false;
    } else {
        timer.start();
        onOff = true;
    }
}

// The phase timer has to stop as well, since its next tick could start the step timer again. The
// listeners are bound to this object, so they are removed with it.
void SurfaceElevator::stopTimers() {
    timer.stop();
    timer2.stop();
    timer.removeEventListener(runtime::TimerEvent::TIMER, this, &SurfaceElevator::step);
    timer2.removeEventListener(runtime::TimerEvent::TIMER, this, &SurfaceElevator::phase);
}

}  // namespace rolvanes::game

/*
 * Turns a platform about a fixed centre by recomputing both end positions from one angle on each
 * timer tick. The constructor derives the two distances from the centre once, and each step places
 * the particles and then advances the angle.
 */
#include "game/SceneModel/SurfaceGyral.hpp"

#include <cmath>

#include "keltoengine/primitives/Particle.hpp"
#include "runtime/Event.hpp"

namespace rolvanes::game {

SurfaceGyral::SurfaceGyral(std::shared_ptr<keltoengine::KeltoEngine> engine,
                           std::shared_ptr<keltoengine::Particle> a,
                           std::shared_ptr<keltoengine::Particle> b, double surfaceRadius,
                           double startAngle, double centreX, double centreY, double turnRadius,
                           double speed, bool way)
    : MovingSurface(std::move(engine), std::move(a), std::move(b), surfaceRadius),
      speed(speed),
      radian(startAngle * degreesToRadians),
      cirx(centreX),
      ciry(centreY),
      radius(turnRadius),
      way(way) {
    // Only x is compared, so dis is the spoke's length when the particles are built level. With A
    // at x 100, B at x 160 and a turn radius of 200, dis is 60 and radius2 is 140.
    dis = particleB->pos->x - particleA->pos->x;
    radius2 = radius - dis;
    timer.addEventListener(runtime::TimerEvent::TIMER, this, &SurfaceGyral::step);
    timer.start();
}

// sin for x and cos for y, so that angle 0 points down the screen.
void SurfaceGyral::step() {
    // Positions are computed afresh from the angle and not added up, so rounding cannot stretch or
    // shrink the spoke over a long run.
    const double s = std::sin(radian);
    const double c = std::cos(radian);
    particleA->pos->x = s * radius + cirx;
    particleA->pos->y = c * radius + ciry;
    particleB->pos->x = s * radius2 + cirx;
    particleB->pos->y = c * radius2 + ciry;
    // Advancing last makes the first step show the start angle itself.
    radian += (way ? -speed : speed) * degreesToRadians;
}

void SurfaceGyral::stopTimers() {
    timer.stop();
    timer.removeEventListener(runtime::TimerEvent::TIMER, this, &SurfaceGyral::step);
}

}  // namespace rolvanes::game

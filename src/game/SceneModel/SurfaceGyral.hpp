// A spoke that turns about a fixed centre without pause: both particles sit on one ray from the
// centre, particle A at `radius`, particle B at `radius2` = `radius` - `dis`. Angle 0 points
// straight down (+y); with `way` set the angle decreases and the spoke turns down, left, up,
// right: clockwise on the screen. The angle grows without bound.
#pragma once

#include "game/SceneModel/MovingSurface.hpp"

namespace rolvanes::game {

class SurfaceGyral final : public MovingSurface {
  public:
    static constexpr double degreesToRadians = 0.0174532925199433;

    // Until the first step the surface lies where the particles were put. `startAngle` and
    // `speed` are in degrees (per step for the speed); the step timer starts at once.
    SurfaceGyral(std::shared_ptr<keltoengine::KeltoEngine> engine,
                 std::shared_ptr<keltoengine::Particle> a, std::shared_ptr<keltoengine::Particle> b,
                 double radius, double startAngle, double centreX, double centreY,
                 double turnRadius, double speed, bool way);

    double speed = 0;   // degrees per step
    double radian = 0;  // current angle
    double cirx = 0;    // centre of the turn
    double ciry = 0;
    double radius = 0;   // particle A's distance from the centre
    double radius2 = 0;  // particle B's
    double dis = 0;      // B's x minus A's x when built
    bool way = false;    // set: angle decreasing

  protected:
    void stopTimers() override;

  private:
    void step();
};

}  // namespace rolvanes::game

#include "game/Tank/TankPose.hpp"

#include <cmath>
#include <limits>

#include "game/Tank/Tank.hpp"

namespace rolvanes::game {

TankPose TankPose::atRest(double x, double y) {
    TankPose pose;
    const Tank::ModelParticle& centre = Tank::model[BODY_CENTRE];
    for (int i = 0; i < PARTICLES; ++i)
        pose.points[i] = {x + Tank::model[i].x - centre.x, y + Tank::model[i].y - centre.y};
    return pose;
}

void TankPose::write(float* out) const {
    for (int i = 0; i < PARTICLES; ++i, out += 3) {
        out[0] = static_cast<float>(points[i].x);
        out[1] = static_cast<float>(points[i].y);
        out[2] = i < WHEELS ? static_cast<float>(wheelDegrees[i]) : (wrecked ? 1.0f : 0.0f);
    }
}

void TankPose::writeNone(float* out) {
    for (int i = 0; i < VALUES; ++i) out[i] = std::numeric_limits<float>::quiet_NaN();
}

bool TankPose::read(const float* in) {
    for (int i = 0; i < VALUES; ++i)
        if (!std::isfinite(in[i])) return false;
    for (int i = 0; i < PARTICLES; ++i) {
        const float* part = in + 3 * i;
        points[i] = {part[0], part[1]};
        if (i < WHEELS) wheelDegrees[i] = part[2];
    }
    // Every body point carries the flag; the first one's is read.
    wrecked = in[3 * WHEELS + 2] != 0;
    return true;
}

}  // namespace rolvanes::game

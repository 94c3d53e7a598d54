// Made-up ghost tracks for tests: the tank whole and upright, driving along the ground.
#pragma once

#include "game/Tank/TankPose.hpp"
#include "runtime/PlayerProgress.hpp"

namespace support {

// `frames` frames of the tank at rest, its body centre from x 120 onwards `step` units a frame,
// at y 80.
inline runtime::PoseTrack restingTrack(int frames, double step) {
    using rolvanes::game::TankPose;
    runtime::PoseTrack track;
    track.parts = TankPose::PARTS;
    track.values.resize(static_cast<std::size_t>(frames) * TankPose::VALUES);
    for (int f = 0; f < frames; ++f)
        TankPose::atRest(120 + step * f, 80)
            .write(&track.values[static_cast<std::size_t>(f) * TankPose::VALUES]);
    return track;
}

// The body centre's x in a track's last frame.
inline float lastBodyX(const runtime::PoseTrack& track) {
    using rolvanes::game::TankPose;
    return track.values[track.values.size() - TankPose::VALUES + 3 * TankPose::BODY_CENTRE];
}

}  // namespace support

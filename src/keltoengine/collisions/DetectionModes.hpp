#pragma once

namespace keltoengine {

// How a particle is tested against the world. setDetectionMode clamps other values into 0..3.
struct DetectionModes {
    // Overlap tests only: the default, and all the game uses.
    static constexpr int PENETRATION = 0;
    // Overlap tests; after each step a particle faster than its speed limit (a circle's radius
    // per step) is slowed to it.
    static constexpr int LIMIT_VELOCITY = 1;
    // The swept test against fixed surfaces in every step.
    static constexpr int RAYCAST = 2;
    // The swept test only in steps in which the particle outran its speed limit.
    static constexpr int HYBRID_RAYCAST = 3;
};

}  // namespace keltoengine

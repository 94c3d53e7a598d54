// A moment of the tank as its drawing reads it: where its ten particles are, how far each wheel
// has turned, and whether it has broken apart. The live tank's look fills one from the particles
// every frame; the ghost of a best pass reads one from its recorded track; TankLook draws either
// the same way, so the ghost is the tank's own drawing.
//
// As a frame of a pose track it is ten parts of three floats, one part a particle in the order
// below: x and y in scene units, then for a wheel its turn in degrees and for a body point 1 once
// the tank has broken apart, else 0. A frame whose first x is NaN holds no tank.
#pragma once

#include <array>

namespace rolvanes::game {

struct TankPose {
    // Wheels 0 (rear) to 5 (front), then bodyRear, bodyCentre, bodyFront and head.
    static constexpr int PARTICLES = 10;
    static constexpr int WHEELS = 6;
    static constexpr int BODY_CENTRE = 7;
    static constexpr int PARTS = PARTICLES;  // parts per track frame
    static constexpr int VALUES = 3 * PARTS;

    struct Point {
        double x = 0, y = 0;
    };
    std::array<Point, PARTICLES> points{};
    std::array<double, WHEELS> wheelDegrees{};
    bool wrecked = false;

    // The tank as it is built, whole and upright, its body centre at (x, y).
    static TankPose atRest(double x, double y);

    // Writes VALUES floats.
    void write(float* out) const;
    // Writes a frame with no tank in it.
    static void writeNone(float* out);
    // Reads VALUES floats; false (and the pose unchanged) when they hold no tank or anything
    // that is not a finite number.
    bool read(const float* in);
};

}  // namespace rolvanes::game

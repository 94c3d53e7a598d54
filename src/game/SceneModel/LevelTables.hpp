// Shorthands for writing the level tables, and the tables themselves (one function per level,
// defined in LevelsEarly.cpp and LevelsLate.cpp). Private to the level data: everyone else goes
// through levelData(n).
#pragma once

#include "game/SceneModel/LevelData.hpp"

namespace rolvanes::game::tables {

using enum GroundMaterial;

// Fields not named here keep LevelEntry's own defaults. Level 6 passes a radius of 15 or 20 for
// its thin ground; the other levels leave it at 30.
constexpr LevelEntry surface(double ax, double ay, double bx, double by, GroundMaterial m,
                             double radius = 30) {
    return {
        .kind = EntryKind::Surface, .a = {ax, ay}, .b = {bx, by}, .radius = radius, .material = m};
}
// The centre usually lies below the road, so only a cap shows: disc(10660, 450, 200, Road) in
// level 0 peaks at y 250 and crosses road height 380 about 187 either side of its centre, where
// the road pieces stop at 10480 and resume at 10840.
constexpr LevelEntry disc(double x, double y, double radius, GroundMaterial m) {
    return {.kind = EntryKind::Disc, .a = {x, y}, .radius = radius, .material = m};
}
constexpr LevelEntry ball(double x, double y, double radius, GroundMaterial m = None,
                          double mass = 0) {
    return {.kind = EntryKind::Ball, .a = {x, y}, .radius = radius, .material = m, .mass = mass};
}
constexpr LevelEntry rope(double x, double y, GroundMaterial m, bool fixed) {
    return {
        .kind = EntryKind::RopeParticle, .a = {x, y}, .radius = 20, .material = m, .fixed = fixed};
}
// Both numbers are zero-based positions in the level's whole table, not among its ropes: 28
// surfaces precede the first rope in pass7, so its links start at link(28, 29). Adding or removing
// an entry above the ropes means renumbering every link.
constexpr LevelEntry link(int a, int b) {
    return {.kind = EntryKind::RopeLink, .linkA = a, .linkB = b, .stiffness = 2};
}
// Terrain pieces are 15 thick; friction below 0 keeps the world's.
constexpr LevelEntry terrain(double ax, double ay, double bx, double by, double displacement,
                             double friction = -1) {
    return {.kind = EntryKind::Terrain,
            .a = {ax, ay},
            .b = {bx, by},
            .radius = 15,
            .displacement = displacement,
            .friction = friction};
}
constexpr LevelEntry elevator(double ax, double bx, double y, double radius, double speed,
                              bool up) {
    return {.kind = EntryKind::Elevator,
            .a = {ax, y},
            .b = {bx, y},
            .radius = radius,
            .material = Road,
            .speed = speed,
            .way = up};
}
// The direction shares the field `way` with elevator and gyral, so its meaning depends on the
// kind: left here, up there.
constexpr LevelEntry mover(double ax, double bx, double y, double radius, double speed, bool left) {
    return {.kind = EntryKind::Mover,
            .a = {ax, y},
            .b = {bx, y},
            .radius = radius,
            .material = Road,
            .speed = speed,
            .way = left};
}
// In level 9, b at x 1200 lies exactly turnRadius, 200, from the centre at 1400, and a lies 400
// away.
constexpr LevelEntry gyral(LevelPoint a, LevelPoint b, double radius, double startAngle,
                           LevelPoint centre, double turnRadius, double speed, bool way) {
    return {.kind = EntryKind::Gyral,
            .a = a,
            .b = b,
            .radius = radius,
            .material = Road,
            .speed = speed,
            .way = way,
            .startAngle = startAngle,
            .centre = centre,
            .turnRadius = turnRadius};
}

const LevelData& level0();
const LevelData& level1();
const LevelData& level2();
const LevelData& level3();
const LevelData& level4();
const LevelData& level5();
const LevelData& level6();
const LevelData& level7();
const LevelData& level8();
const LevelData& level9();
const LevelData& level10();
const LevelData& level11();

}  // namespace rolvanes::game::tables

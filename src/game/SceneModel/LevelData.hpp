// The twelve level layouts as plain data: one table per level, in the order of the level's object
// list. The level builders (ModelN) make one physics object per entry, at the same index, and the
// scenery art draws each level's ground from the same table, so what the player sees is exactly
// what is solid. No engine types here: the art includes this header without the engine.
//
// Units: world pixels, x to the right, y downwards; the main ground line is y 380 (330 in level
// 6). A ground surface is a capsule: the segment a-b thickened by `radius`, so the top face of a
// radius-30 surface at y 380 is at y 350. Fixed discs stand with their centre low, so that only
// their upper part shows above the ground as a hump.
//
// Lifetime: the tables are static constants; references and spans stay valid for the program.
#pragma once

#include <cstdint>
#include <span>

namespace rolvanes::game {

// The four ground materials, by the literal keys under which the level model registers them.
enum class GroundMaterial : std::uint8_t { None, Sand, Ice, Road, RunUp };

inline constexpr const char* sandKey = "沙地";
inline constexpr const char* iceKey = "冰面";
inline constexpr const char* roadKey = "普通路面";
inline constexpr const char* runUpKey = "助跑路面";

// The registry key of a material; null for None (the object keeps the world's attributes).
constexpr const char* materialKey(GroundMaterial material) {
    switch (material) {
        case GroundMaterial::Sand:
            return sandKey;
        case GroundMaterial::Ice:
            return iceKey;
        case GroundMaterial::Road:
            return roadKey;
        case GroundMaterial::RunUp:
            return runUpKey;
        case GroundMaterial::None:
            break;
    }
    return nullptr;
}

enum class EntryKind : std::uint8_t {
    Surface,       // static capsule a-b of `radius`
    Disc,          // static circle at a of `radius`
    Ball,          // loose wheel particle at a of `radius`
    RopeParticle,  // circle particle of the rope bridge at a of `radius`, static when `fixed`
    RopeLink,      // spring between the entries `linkA` and `linkB`, stiffness `stiffness`
    Terrain,       // random fractal ground from a to b (see below)
    Elevator,      // platform between particles at a and b going up and down
    Mover,         // platform between particles at a and b shuttling left and right
    Gyral,         // spoke between particles at a and b turning about `centre`
};

struct LevelPoint {
    double x = 0;
    double y = 0;
};

// Fixed shape parameters of every terrain piece: `displacement` varies per piece.
inline constexpr double terrainRoughness = 1.5;
inline constexpr int terrainLevels = 4;
// The end particles of every moving surface; the entry's `radius` is the surface's own.
inline constexpr double movingParticleRadius = 10;

struct LevelEntry {
    EntryKind kind = EntryKind::Surface;
    // Surface and terrain: the two ends. Disc, ball, rope particle: a is the centre. Moving
    // surfaces: where the layout puts particle A and particle B.
    LevelPoint a{};
    LevelPoint b{};
    // Capsule radius (surfaces; terrain thickness; moving surfaces), or the circle's radius.
    double radius = 0;
    GroundMaterial material = GroundMaterial::None;
    // Rope particle: static.
    bool fixed = false;
    // Ball: the particle's mass; 0 keeps the engine's default.
    double mass = 0;
    // Terrain: the first level's displacement (positive raises the ground, negative sinks it),
    // and the friction given to all its surfaces afterwards (below 0: keep the world's).
    double displacement = 0;
    double friction = -1;
    // Moving surfaces: distance (elevator, mover) or degrees (gyral) per step, and the first
    // direction: elevator up, mover left, gyral angle decreasing (clockwise on screen).
    double speed = 0;
    bool way = false;
    // Gyral: start angle in degrees (0 points straight down), centre, and the distance of
    // particle A from the centre.
    double startAngle = 0;
    LevelPoint centre{};
    double turnRadius = 0;
    // Rope link: entry indices of the two particles it joins.
    int linkA = -1;
    int linkB = -1;
    double stiffness = 0;
};

struct LevelData {
    int number = -1;
    std::span<const LevelEntry> entries{};
    // Where the last ground surface ends (12800 in levels 0 and 6, else 13000).
    double endX = 0;
};

// The table of level n (0 to 11). Any other number gives an empty level (no entries).
const LevelData& levelData(int n);

inline constexpr int levelCount = 12;

}  // namespace rolvanes::game

// The level tables: the counts of entries, kinds and materials each level is built from, and the
// frame every level shares (the wall on the left, where the ground ends).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "game/SceneModel/LevelData.hpp"

namespace {

using rolvanes::game::EntryKind;
using rolvanes::game::GroundMaterial;
using rolvanes::game::LevelData;
using rolvanes::game::levelData;

// The tally of one level. The rows of expected are filled by position, so a change in the order of
// these fields or of the array slots must be made in every row too.
struct Counts {
    int entries;
    // Surfaces by material: ordinary, run-up, ice, sand, none.
    std::array<int, 5> surfaces;
    // Fixed discs: ordinary, run-up, none.
    std::array<int, 3> discs;
    int balls, ropeParticles, links, terrain, elevators, movers, gyrals;
};

// Indexed by level number. In each row the kinds add up to the first number: level 7 has 20 + 6 +
// 5 surfaces, 20 rope particles and 19 links, which makes 70.
constexpr Counts expected[12] = {
    {34, {25, 4, 1, 0, 1}, {3, 0, 0}, 0, 0, 0, 0, 0, 0, 0},
    {25, {23, 2, 0, 0, 0}, {0, 0, 0}, 0, 0, 0, 0, 0, 0, 0},
    {20, {16, 3, 0, 0, 0}, {1, 0, 0}, 0, 0, 0, 0, 0, 0, 0},
    {44, {16, 6, 0, 0, 0}, {5, 0, 0}, 17, 0, 0, 0, 0, 0, 0},
    {26, {13, 1, 1, 0, 0}, {9, 1, 0}, 1, 0, 0, 0, 0, 0, 0},
    {29, {26, 2, 0, 0, 0}, {1, 0, 0}, 0, 0, 0, 0, 0, 0, 0},
    {31, {9, 4, 0, 9, 1}, {0, 0, 3}, 0, 0, 0, 5, 0, 0, 0},
    {70, {20, 6, 0, 0, 5}, {0, 0, 0}, 0, 20, 19, 0, 0, 0, 0},
    {40, {16, 2, 0, 0, 2}, {0, 0, 0}, 15, 0, 0, 0, 5, 0, 0},
    {17, {12, 2, 0, 0, 0}, {1, 0, 0}, 0, 0, 0, 0, 0, 1, 1},
    {20, {6, 4, 0, 0, 0}, {0, 0, 5}, 0, 0, 0, 0, 5, 0, 0},
    {33, {19, 4, 0, 0, 0}, {0, 0, 0}, 9, 0, 0, 0, 0, 1, 0},
};

// Turns a material into its index in Counts::surfaces. The numbers must keep to the order of the
// columns in expected.
int surfaceSlot(GroundMaterial m) {
    switch (m) {
        case GroundMaterial::Road:
            return 0;
        case GroundMaterial::RunUp:
            return 1;
        case GroundMaterial::Ice:
            return 2;
        case GroundMaterial::Sand:
            return 3;
        case GroundMaterial::None:
            return 4;
    }
    return -1;
}

Counts count(const LevelData& level) {
    // The braces set every tally to 0, which the increments below rely on.
    Counts c{};
    // Taken from the size and not from the switch, so an entry of a kind without a case still
    // shows in the total.
    c.entries = static_cast<int>(level.entries.size());
    for (const auto& e : level.entries) {
        switch (e.kind) {
            case EntryKind::Surface:
                ++c.surfaces[surfaceSlot(e.material)];
                break;
            case EntryKind::Disc:
                // The third slot takes whatever is neither road nor run-up, so a disc of ice or
                // sand would be counted there together with None.
                ++c.discs[e.material == GroundMaterial::Road    ? 0
                          : e.material == GroundMaterial::RunUp ? 1
                                                                : 2];
                break;
            case EntryKind::Ball:
                ++c.balls;
                break;
            case EntryKind::RopeParticle:
                ++c.ropeParticles;
                break;
            case EntryKind::RopeLink:
                ++c.links;
                break;
            case EntryKind::Terrain:
                ++c.terrain;
                break;
            case EntryKind::Elevator:
                ++c.elevators;
                break;
            case EntryKind::Mover:
                ++c.movers;
                break;
            case EntryKind::Gyral:
                ++c.gyrals;
                break;
        }
    }
    return c;
}

// The parameter is the level number, used both to fetch the table and to pick the row of expected.
class LevelTable : public testing::TestWithParam<int> {};

TEST_P(LevelTable, HoldsExactlyItsCountsOfKindsAndMaterials) {
    const int n = GetParam();
    const LevelData& level = levelData(n);
    const Counts got = count(level);
    const Counts& want = expected[n];
    EXPECT_EQ(level.number, n);
    EXPECT_EQ(got.entries, want.entries);
    EXPECT_EQ(got.surfaces, want.surfaces);
    EXPECT_EQ(got.discs, want.discs);
    EXPECT_EQ(got.balls, want.balls);
    EXPECT_EQ(got.ropeParticles, want.ropeParticles);
    EXPECT_EQ(got.links, want.links);
    EXPECT_EQ(got.terrain, want.terrain);
    EXPECT_EQ(got.elevators, want.elevators);
    EXPECT_EQ(got.movers, want.movers);
    EXPECT_EQ(got.gyrals, want.gyrals);
}

TEST_P(LevelTable, StartsWithTheWallAndEndsWhereTheLevelIsPassed) {
    const int n = GetParam();
    const LevelData& level = levelData(n);
    // The wall has to be the first entry of its level, since it is looked up by position and not
    // searched for.
    const auto& wall = level.entries.front();
    EXPECT_EQ(wall.kind, EntryKind::Surface);
    EXPECT_EQ(wall.a.x, -30);
    EXPECT_EQ(wall.b.x, -30);
    // The wall runs from 0 to 480 except in two levels: level 0 stops at 200, and level 6 spans
    // 200 to 330.
    const double top = n == 6 ? 200 : 0;
    const double bottom = n == 0 ? 200 : n == 6 ? 330 : 480;
    EXPECT_EQ(wall.a.y, top);
    EXPECT_EQ(wall.b.y, bottom);

    double lastEnd = 0;
    for (const auto& e : level.entries) {
        // Both ends are compared because a surface may be listed in either direction. Other kinds
        // do not count towards the end.
        if (e.kind == EntryKind::Surface) lastEnd = std::max({lastEnd, e.a.x, e.b.x});
    }
    // Levels 0 and 6 end at 12800, the others 200 further on. The stored endX has to agree with
    // the furthest surface, so moving the last ground means changing both.
    const double end = (n == 0 || n == 6) ? 12800 : 13000;
    EXPECT_EQ(lastEnd, end);
    EXPECT_EQ(level.endX, end);
}

// Surfaces are 30 thick everywhere but level 6, whose ground is thinner.
TEST_P(LevelTable, SurfaceRadii) {
    const int n = GetParam();
    for (const auto& e : levelData(n).entries) {
        if (e.kind != EntryKind::Surface) continue;
        // An x of -30 marks the wall, which keeps its radius of 30 in level 6 as well.
        if (n == 6 && e.a.x != -30) {
            EXPECT_TRUE(e.radius == 15 || e.radius == 20) << e.a.x;
        } else {
            EXPECT_EQ(e.radius, 30) << e.a.x;
        }
    }
}

// The upper bound is excluded, so this runs levels 0 to 11, one for each row of expected.
INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelTable, testing::Range(0, 12));

// A plain test may share the suite's name, because the parameterised one is registered with the
// prefix EveryLevel.
TEST(LevelTable, OtherNumbersAreEmpty) {
    for (int n : {-1, 12, 100}) EXPECT_TRUE(levelData(n).entries.empty()) << n;
}

// Links join neighbouring rope particles, so their rest lengths come out as the bridge's.
TEST(LevelTable, RopeBridgeOfLevel7) {
    const auto& entries = levelData(7).entries;
    int fixedCount = 0;
    // The bridge sits at fixed places in the table: particles at 28 to 47, links at 48 to 66. An
    // entry inserted before them shifts both ranges, and the indices stored in the links with
    // them.
    for (int i = 28; i < 48; ++i) {
        ASSERT_EQ(entries[i].kind, EntryKind::RopeParticle) << i;
        EXPECT_EQ(entries[i].radius, 20);
        EXPECT_EQ(entries[i].material, i == 47 ? GroundMaterial::None : GroundMaterial::RunUp);
        fixedCount += entries[i].fixed;
    }
    EXPECT_EQ(fixedCount, 5);
    std::array<double, 19> lengths{};
    for (int i = 48; i < 67; ++i) {
        const auto& link = entries[i];
        ASSERT_EQ(link.kind, EntryKind::RopeLink);
        // Links name their particles by index in the level's entries: link 48 joins 28 and 29,
        // link 66 joins 46 and 47.
        EXPECT_EQ(link.linkA, i - 20);
        EXPECT_EQ(link.linkB, i - 19);
        const auto& a = entries[link.linkA].a;
        const auto& b = entries[link.linkB].a;
        lengths[i - 48] = std::hypot(b.x - a.x, b.y - a.y);
    }
    // From one end to the other: one link of about 111.8, one of 100, sixteen of 50 and a last one
    // of about 111.8. Only the two outer lengths are rounded here and need a tolerance.
    EXPECT_NEAR(lengths.front(), 111.8, 0.05);
    EXPECT_EQ(lengths[1], 100);
    for (int i = 2; i < 18; ++i) EXPECT_EQ(lengths[i], 50) << i;
    EXPECT_NEAR(lengths.back(), 111.8, 0.05);
}

}  // namespace

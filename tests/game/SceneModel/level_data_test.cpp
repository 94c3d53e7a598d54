// The level tables: the counts of entries, kinds and materials each level is built from, and the
// frame every level shares (the wall on the left, where the ground ends).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "game/SceneModel/LevelData.hpp"

namespace {

using rolvanes::game::EntryKind;
using rolvanes::game::GroundMaterial;
using rolvanes::game::LevelData;
using rolvanes::game::levelData;

// A tally of one level's table, filled by count() and compared with a row of expected. Every entry
// falls under exactly one kind, so the slots of both arrays and the single counters together add
// up to entries.
struct Counts {
    int entries;
    // Surfaces by material: ordinary, run-up, ice, sand, none.
    std::array<int, 5> surfaces;
    // Fixed discs: ordinary, run-up, none.
    std::array<int, 3> discs;
    int balls, ropeParticles, links, terrain, elevators, movers, gyrals;
};

// Indexed by level number and filled by position, so reordering the fields of Counts would
// silently shift the columns. Row 7 shows the sum: 20 + 6 + 5 surfaces, 20 rope particles and 19
// links make 70 entries.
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

// The slot numbers must keep the order of the columns in Counts::surfaces, or the counts would be
// compared with another material's.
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
    // The braces set every counter to zero, which the increments below depend on.
    Counts c{};
    c.entries = static_cast<int>(level.entries.size());
    for (const auto& e : level.entries) {
        switch (e.kind) {
            case EntryKind::Surface:
                ++c.surfaces[surfaceSlot(e.material)];
                break;
            case EntryKind::Disc:
                // Discs have three slots where surfaces have five: road goes to 0, run-up to 1 and
                // every other material to 2.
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

// The parameter is the level number, which also serves as the index into expected.
class LevelTable : public testing::TestWithParam<int> {};

TEST_P(LevelTable, HoldsExactlyItsCountsOfKindsAndMaterials) {
    const int n = GetParam();
    const LevelData& level = levelData(n);
    const Counts got = count(level);
    const Counts& want = expected[n];
    // The level's own number is checked too, so a table stored under the wrong index fails even if
    // its counts happen to agree.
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
    // The wall must be the very first entry. front() needs a level that isn't empty, which holds
    // for the numbers 0 to 11 this suite is run with.
    const auto& wall = level.entries.front();
    EXPECT_EQ(wall.kind, EntryKind::Surface);
    EXPECT_EQ(wall.a.x, -30);
    EXPECT_EQ(wall.b.x, -30);
    // The wall is upright at x -30, but its height varies: 0 to 200 in level 0, 200 to 330 in
    // level 6 and 0 to 480 in the others.
    const double top = n == 6 ? 200 : 0;
    const double bottom = n == 0 ? 200 : n == 6 ? 330 : 480;
    EXPECT_EQ(wall.a.y, top);
    EXPECT_EQ(wall.b.y, bottom);

    double lastEnd = 0;
    for (const auto& e : level.entries) {
        // Both ends are compared because a surface may be given right end first, as in level 4,
        // where one runs from 5200 back to 3800. Other kinds are passed over, so the level's end
        // is set by fixed ground alone.
        if (e.kind == EntryKind::Surface) lastEnd = std::max({lastEnd, e.a.x, e.b.x});
    }
    const double end = (n == 0 || n == 6) ? 12800 : 13000;
    EXPECT_EQ(lastEnd, end);
    EXPECT_EQ(level.endX, end);
}

// Surfaces are 30 thick everywhere but level 6, whose ground is thinner.
TEST_P(LevelTable, SurfaceRadii) {
    const int n = GetParam();
    for (const auto& e : levelData(n).entries) {
        if (e.kind != EntryKind::Surface) continue;
        // Level 6's own wall, known by its x of -30, goes to the other branch and must be 30 thick
        // like the rest.
        if (n == 6 && e.a.x != -30) {
            EXPECT_TRUE(e.radius == 15 || e.radius == 20) << e.a.x;
        } else {
            EXPECT_EQ(e.radius, 30) << e.a.x;
        }
    }
}

// Range leaves out its upper bound, so the levels run from 0 to 11. These cases are named
// EveryLevel/LevelTable, which keeps them apart from the plain LevelTable tests that use no
// fixture.
INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelTable, testing::Range(0, 12));

TEST(LevelTable, OtherNumbersAreEmpty) {
    // The numbers -1 and 12 sit just outside either end of the valid range.
    for (int n : {-1, 12, 100}) EXPECT_TRUE(levelData(n).entries.empty()) << n;
}

// Links join neighbouring rope particles, so their rest lengths come out as the bridge's.
TEST(LevelTable, RopeBridgeOfLevel7) {
    const auto& entries = levelData(7).entries;
    int fixedCount = 0;
    // The bridge is found by position: particles at 28 to 47, then links at 48 to 66. Adding or
    // moving an entry ahead of them in level 7 means changing these bounds too.
    for (int i = 28; i < 48; ++i) {
        ASSERT_EQ(entries[i].kind, EntryKind::RopeParticle) << i;
        EXPECT_EQ(entries[i].radius, 20);
        EXPECT_EQ(entries[i].material, i == 47 ? GroundMaterial::None : GroundMaterial::RunUp);
        // The flag adds as 0 or 1, so the sum is the number of fixed particles.
        fixedCount += entries[i].fixed;
    }
    EXPECT_EQ(fixedCount, 5);
    std::array<double, 19> lengths{};
    for (int i = 48; i < 67; ++i) {
        const auto& link = entries[i];
        ASSERT_EQ(link.kind, EntryKind::RopeLink);
        // Link 48 joins particles 28 and 29, and link 66 joins 46 and 47, so twenty particles make
        // one unbroken chain of nineteen links.
        EXPECT_EQ(link.linkA, i - 20);
        EXPECT_EQ(link.linkB, i - 19);
        const auto& a = entries[link.linkA].a;
        const auto& b = entries[link.linkB].a;
        lengths[i - 48] = std::hypot(b.x - a.x, b.y - a.y);
    }
    // The first link drops from (10500, 200) to (10600, 250), and the square root of 100² + 50² is
    // about 111.8. The last link climbs back by the same amount, the second is level and 100 long,
    // and the sixteen between are 50.
    EXPECT_NEAR(lengths.front(), 111.8, 0.05);
    EXPECT_EQ(lengths[1], 100);
    for (int i = 2; i < 18; ++i) EXPECT_EQ(lengths[i], 50) << i;
    EXPECT_NEAR(lengths.back(), 111.8, 0.05);
}

// The entries whose numbers the levels are known by: the start ledge and the long jump of level 0,
// the big snowball and the ice climb of level 4, the first random hill piece of level 6.
TEST(LevelTable, EntriesGivenByTheirExactValues) {
    using enum GroundMaterial;
    struct Exact {
        int level, index;
        EntryKind kind;
        double ax, ay, bx, by, radius;
        GroundMaterial material;
    };
    const Exact table[] = {
        {0, 0, EntryKind::Surface, -30, 0, -30, 200, 30, None},
        {0, 1, EntryKind::Surface, 0, 200, 220, 200, 30, Road},
        {0, 20, EntryKind::Surface, 4800, 380, 5000, 300, 30, RunUp},
        {0, 21, EntryKind::Surface, 6000, 500, 6500, 350, 30, Ice},
        {4, 4, EntryKind::Ball, 1860, 0, 0, 0, 200, RunUp},
        // Given right end first.
        {4, 7, EntryKind::Surface, 5200, 150, 3800, 400, 30, Ice},
        {6, 2, EntryKind::Terrain, 1280, 330, 2000, 100, 15, None},
    };
    for (const Exact& x : table) {
        SCOPED_TRACE(testing::Message() << "level " << x.level << " entry " << x.index);
        const auto& e = levelData(x.level).entries[static_cast<std::size_t>(x.index)];
        EXPECT_EQ(e.kind, x.kind);
        EXPECT_EQ(e.a.x, x.ax);
        EXPECT_EQ(e.a.y, x.ay);
        // A ball is placed by one point, so the zeros in its row under bx and by only fill the
        // columns and are not compared.
        if (x.kind != EntryKind::Ball) {
            EXPECT_EQ(e.b.x, x.bx);
            EXPECT_EQ(e.b.y, x.by);
        }
        EXPECT_EQ(e.radius, x.radius);
        EXPECT_EQ(e.material, x.material);
    }
    // Mass, displacement and friction have no column in the table, so they are checked separately.
    EXPECT_EQ(levelData(4).entries[4].mass, 5);
    const auto& hill = levelData(6).entries[2];
    EXPECT_EQ(hill.displacement, 10);
    EXPECT_EQ(hill.friction, 2);
}

// The loose balls of each level, in the order they are dropped; each clip is sized to its ball.
TEST(LevelTable, BallRadii) {
    const std::vector<std::pair<int, std::vector<double>>> table = {
        {3, {20, 10, 10, 6, 10, 15, 8, 15, 15, 20, 10, 15, 8, 10, 10, 15, 8}},
        {4, {200}},
        {8, {20, 10, 5, 5, 7, 8, 15, 12, 3, 10, 15, 20, 15, 10, 15}},
        {11, {15, 20, 10, 15, 8, 10, 10, 15, 8}},
    };
    for (const auto& [level, radii] : table) {
        // Radii are gathered in table order and the vectors compared whole, so a swapped pair
        // fails just as a missing ball does.
        std::vector<double> got;
        for (const auto& e : levelData(level).entries)
            if (e.kind == EntryKind::Ball) got.push_back(e.radius);
        EXPECT_EQ(got, radii) << "level " << level;
    }
}

// Every moving platform with where its particles start, its surface's radius, its speed and the
// way it goes first (elevator: up, mover: left, spoke: angle decreasing).
TEST(LevelTable, MovingPlatforms) {
    struct Platform {
        EntryKind kind;
        double ax, ay, bx, by, radius, speed;
        bool way;
    };
    // Elevators share a radius of 25 and a speed of 3, and both ends start at the same height. For
    // example, elevator(9200, 200, 130, false) runs from (9200, 130) to (9400, 130) and goes down
    // first.
    const auto elevator = [](double x, double span, double y, bool up) {
        return Platform{EntryKind::Elevator, x, y, x + span, y, 25, 3, up};
    };
    // Only levels with moving platforms have a row. The loop below still visits all twelve, so a
    // platform turning up in an unlisted level fails the count of 0.
    const std::vector<std::pair<int, std::vector<Platform>>> table = {
        {8,
         {elevator(9200, 200, 130, false), elevator(9600, 200, 380, true),
          elevator(10000, 200, 150, false), elevator(10400, 200, 380, true),
          elevator(10800, 200, 150, false)}},
        {9,
         {{EntryKind::Gyral, 1000, 370, 1200, 370, 20, 4, true},
          {EntryKind::Mover, 3650, 380, 3900, 380, 30, 4, false}}},
        {10,
         {elevator(3800, 300, 380, true), elevator(4200, 300, 380, true),
          elevator(4600, 300, 380, true), elevator(5000, 300, 380, true),
          elevator(5400, 300, 380, true)}},
        {11, {{EntryKind::Mover, 3360, 300, 3650, 300, 30, 4, true}}},
    };
    for (int n = 0; n < 12; ++n) {
        // These pointers are used after the loop that collects them, so levelData must return a
        // reference to lasting storage, not a copy.
        std::vector<const rolvanes::game::LevelEntry*> got;
        for (const auto& e : levelData(n).entries)
            if (e.kind == EntryKind::Elevator || e.kind == EntryKind::Mover ||
                e.kind == EntryKind::Gyral)
                got.push_back(&e);
        const auto it = std::find_if(table.begin(), table.end(),
                                     [n](const auto& row) { return row.first == n; });
        const std::size_t want = it == table.end() ? 0 : it->second.size();
        // A wrong count has to stop the test here, because the loop below indexes got up to want.
        ASSERT_EQ(got.size(), want) << "level " << n;
        for (std::size_t i = 0; i < want; ++i) {
            SCOPED_TRACE(testing::Message() << "level " << n << " platform " << i);
            const Platform& p = it->second[i];
            const auto& e = *got[i];
            EXPECT_EQ(e.kind, p.kind);
            EXPECT_EQ(e.a.x, p.ax);
            EXPECT_EQ(e.a.y, p.ay);
            EXPECT_EQ(e.b.x, p.bx);
            EXPECT_EQ(e.b.y, p.by);
            EXPECT_EQ(e.radius, p.radius);
            EXPECT_EQ(e.speed, p.speed);
            EXPECT_EQ(e.way, p.way);
        }
    }
    // The spoke turns about a centre 200 beyond its outer particle's start, from straight down.
    const auto& spoke = levelData(9).entries[2];
    // The centre lies on the platform's own line: 1400 less the turn radius of 200 gives 1200, the
    // x of its second end in the table above.
    EXPECT_EQ(spoke.startAngle, 0);
    EXPECT_EQ(spoke.centre.x, 1400);
    EXPECT_EQ(spoke.centre.y, 370);
    EXPECT_EQ(spoke.turnRadius, 200);
}

// The rope bridge of level 7 hangs from five static particles: both ends on the road at 200, and
// three along the span.
TEST(LevelTable, RopeBridgeParticlesOfLevel7) {
    // Each row holds x, y and 1 for a fixed particle or 0 for a free one, so position and flag are
    // compared together. The steps of 50 are exact in a double, which lets the lists be compared
    // for plain equality.
    std::vector<std::array<double, 3>> want = {{10500, 200, 1}, {10600, 250, 0}};
    for (double x = 10700; x <= 11500; x += 50)
        want.push_back({x, 250, (x == 10750 || x == 11050 || x == 11350) ? 1.0 : 0.0});
    // This makes twenty rows, 2 + 17 + 1, with five of them fixed, in agreement with the counts
    // checked in RopeBridgeOfLevel7.
    want.push_back({11600, 200, 1});
    std::vector<std::array<double, 3>> got;
    for (const auto& e : levelData(7).entries)
        if (e.kind == EntryKind::RopeParticle) got.push_back({e.a.x, e.a.y, e.fixed ? 1.0 : 0.0});
    EXPECT_EQ(got, want);
}

}  // namespace

// The placement lists against the catalogue's table and against each level's own ground (the
// level model's tables): counts, ranges and stated values, nothing inside or beneath solid
// ground, and everything within reach of a tank driving or jumping along the level.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "SceneDisplayFixture.hpp"
#include "game/SceneDisplay/PropCatalogue.hpp"
#include "game/SceneDisplay/PropSystem.hpp"
#include "game/SceneModel/LevelData.hpp"

namespace scenetest {
namespace {

using rolvanes::game::EntryKind;
using rolvanes::game::LevelData;
using rolvanes::game::levelData;
using rolvanes::game::LevelEntry;
using rolvanes::game::LevelPoint;
using rolvanes::game::PropKind;
using rolvanes::game::PropPlacement;
using rolvanes::game::PropPlacements;

struct Expected {
    int stars, cans, bombs;
    double xFrom, xTo, yFrom, yTo;
};
constexpr std::array<Expected, 12> table{{
    {33, 0, 0, 390, 11404, 138, 366},
    {21, 2, 0, 970, 10393, 69, 334},
    {20, 1, 0, 1084.4, 10601, 130, 277},
    {17, 1, 0, 1094.2, 11337.85, 138, 378},
    {29, 0, 4, 836, 11321.5, 81, 298},
    {29, 2, 3, 1054.25, 11339, 69, 314},
    {28, 2, 7, 985, 11876, 59, 275},
    {33, 1, 7, 1229, 11824, 74, 240},
    {31, 2, 0, 1264.4, 11369, 66, 298},
    {31, 1, 8, 1353.2, 12416, 79, 247},
    {31, 1, 3, 826.75, 10703.85, 77, 365},
    {44, 0, 2, 844.5, 11704, 78, 301},
}};

int count(std::span<const PropPlacement> list, PropKind kind) {
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [&](const auto& p) { return p.kind == kind; }));
}

TEST(PropCatalogue, EveryLevelHasItsCountsAndItsRanges) {
    int all = 0;
    for (int level = 0; level < 12; ++level) {
        const auto list = PropPlacements(level);
        const Expected& e = table[static_cast<std::size_t>(level)];
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_EQ(count(list, PropKind::Star), e.stars);
        EXPECT_EQ(count(list, PropKind::Jerrican), e.cans);
        EXPECT_EQ(count(list, PropKind::Bomb), e.bombs);
        ASSERT_FALSE(list.empty());
        auto [xMin, xMax] = std::minmax_element(list.begin(), list.end(),
                                                [](auto& a, auto& b) { return a.x < b.x; });
        auto [yMin, yMax] = std::minmax_element(list.begin(), list.end(),
                                                [](auto& a, auto& b) { return a.y < b.y; });
        EXPECT_DOUBLE_EQ(xMin->x, e.xFrom);
        EXPECT_DOUBLE_EQ(xMax->x, e.xTo);
        EXPECT_DOUBLE_EQ(yMin->y, e.yFrom);
        EXPECT_DOUBLE_EQ(yMax->y, e.yTo);
        all += static_cast<int>(list.size());
    }
    EXPECT_EQ(all, 394);
    for (int level : {-1, 12}) EXPECT_TRUE(PropPlacements(level).empty());
}

bool has(int level, PropKind kind, double x, double y, int times = 1) {
    const auto list = PropPlacements(level);
    return std::count_if(list.begin(), list.end(), [&](const auto& p) {
               return p.kind == kind && p.x == x && p.y == y;
           }) == times;
}

TEST(PropCatalogue, TheStatedPlacementsAreThere) {
    EXPECT_TRUE(has(1, PropKind::Jerrican, 6163, 69, 2));
    EXPECT_TRUE(has(1, PropKind::Star, 6150, 69));
    for (auto [x, y] : {std::pair{1304.25, 296.0}, {1898.25, 293.0}, {2512.25, 294.0}})
        EXPECT_TRUE(has(5, PropKind::Bomb, x, y)) << x;
    EXPECT_TRUE(has(7, PropKind::Star, 6265, 226));
    EXPECT_TRUE(has(7, PropKind::Star, 6326, 227));
    EXPECT_TRUE(has(7, PropKind::Bomb, 6301, 74));
    for (auto [x, y] : {std::pair{9257.85, 68.0}, {9309.5, 69.0}, {9360.9, 70.0}})
        EXPECT_TRUE(has(8, PropKind::Star, x, y)) << x;
    EXPECT_TRUE(has(11, PropKind::Bomb, 6029, 79));
    EXPECT_TRUE(has(11, PropKind::Bomb, 7546.6, 290));
}

// Where the levels put things in groups, the groups themselves.
TEST(PropCatalogue, TheGroupsAreLaidOutAsTheLevelsDescribeThem) {
    auto within = [](int level, PropKind kind, double x0, double x1, double y0, double y1) {
        std::vector<PropPlacement> found;
        for (const auto& p : PropPlacements(level))
            if (p.kind == kind && p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1)
                found.push_back(p);
        return found;
    };
    // Levels 7 and 9: above each platform one bomb high between two stars low.
    struct Row {
        int level;
        double first, pitch;
        int platforms;
    };
    for (const Row r : {Row{7, 6200, 350, 7}, Row{9, 5800, 300, 8}}) {
        for (int i = 0; i < r.platforms; ++i) {
            const double x0 = r.first + r.pitch * i, x1 = x0 + 200;
            SCOPED_TRACE("level " + std::to_string(r.level) + " platform " + std::to_string(i));
            const auto bombs = within(r.level, PropKind::Bomb, x0, x1, 74, 91);
            const auto stars = within(r.level, PropKind::Star, x0, x1, 215, 247);
            ASSERT_EQ(bombs.size(), 1u);
            ASSERT_EQ(stars.size(), 2u);
            EXPECT_TRUE(std::min(stars[0].x, stars[1].x) < bombs[0].x &&
                        bombs[0].x < std::max(stars[0].x, stars[1].x));
        }
    }
    // Level 8: a row of three above each elevator, between 9257.85 and 10951.2.
    for (double x0 : {9200, 9600, 10000, 10400, 10800})
        EXPECT_EQ(within(8, PropKind::Star, x0, x0 + 200, 66, 90).size(), 3u) << x0;
    EXPECT_EQ(within(8, PropKind::Star, 9000, 12000, 66, 90).size(), 15u);
    EXPECT_EQ(within(8, PropKind::Star, 10951.2, 10951.2, 66, 90).size(), 1u);
    // Level 9: nine stars at y 200 over the shuttle's gap, from 3118 to 4507.85.
    const auto shuttle = within(9, PropKind::Star, 3118, 4507.85, 200, 200);
    EXPECT_EQ(shuttle.size(), 9u);
    EXPECT_EQ(within(9, PropKind::Star, 3000, 4600, 0, 480).size(), 9u);
    // Level 10: three bombs at y 77 to 81 above the first, third and fifth elevator.
    for (double x0 : {3800, 4600, 5400})
        EXPECT_EQ(within(10, PropKind::Bomb, x0, x0 + 300, 77, 81).size(), 1u) << x0;
    // Level 11: eight stars within about 55 x 55 round (10260, 130), above the gap.
    EXPECT_EQ(within(11, PropKind::Star, 10260 - 28, 10260 + 28, 130 - 28, 130 + 28).size(), 8u);
    // Level 4: the four bombs round the gap before the ice; level 6 its two groups of bombs.
    EXPECT_EQ(within(4, PropKind::Bomb, 3200, 3960, 255, 298).size(), 4u);
    EXPECT_EQ(within(6, PropKind::Bomb, 3021, 3202, 72, 142).size(), 3u);
    EXPECT_EQ(within(6, PropKind::Bomb, 4900, 5712, 150, 174).size(), 4u);
}

// ---- the ground of a level, as solid pieces and as the tops the tank drives on

struct Capsule {
    LevelPoint a, b;
    double radius;
};

double distanceToSegment(double x, double y, const Capsule& c) {
    const double dx = c.b.x - c.a.x, dy = c.b.y - c.a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((x - c.a.x) * dx + (y - c.a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(x - (c.a.x + dx * t), y - (c.a.y + dy * t));
}

// The top face of a capsule above x, if the capsule reaches over x.
std::optional<double> topAt(const Capsule& c, double x) {
    std::optional<double> best;
    for (int i = 0; i <= 400; ++i) {
        const double t = i / 400.0;
        const double px = c.a.x + (c.b.x - c.a.x) * t, py = c.a.y + (c.b.y - c.a.y) * t;
        const double dx = std::abs(x - px);
        if (dx > c.radius) continue;
        const double y = py - std::sqrt(c.radius * c.radius - dx * dx);
        if (!best || y < *best) best = y;
    }
    return best;
}

// Random terrain lies between the shapes it takes with the largest and the smallest midpoint
// offsets (every point is its parents' mean plus its own offset, so the bounds hold pointwise).
std::vector<LevelPoint> terrainShape(const LevelEntry& e, double r) {
    double nx = -(e.b.y - e.a.y), ny = e.b.x - e.a.x;
    const double len = std::hypot(nx, ny);
    nx /= len;
    ny /= len;
    std::vector<LevelPoint> points;
    auto subdivide = [&](auto& self, LevelPoint a, LevelPoint b, int depth, double d) -> void {
        const double offset = r * d - 2 * d;
        const LevelPoint m{(a.x + b.x) / 2 + nx * offset, (a.y + b.y) / 2 + ny * offset};
        if (depth >= rolvanes::game::terrainLevels) {
            points.push_back(a);
            points.push_back(m);
            return;
        }
        self(self, a, m, depth + 1, d / rolvanes::game::terrainRoughness);
        self(self, m, b, depth + 1, d / rolvanes::game::terrainRoughness);
    };
    subdivide(subdivide, e.a, e.b, 0, e.displacement);
    points.push_back(e.b);
    return points;
}

struct Ground {
    std::vector<Capsule> solid;   // never moves
    std::vector<Capsule> moving;  // moving platforms at the two ends of their travel
};

Ground groundOf(const LevelData& level) {
    Ground g;
    for (const LevelEntry& e : level.entries) {
        switch (e.kind) {
            case EntryKind::Surface:
                g.solid.push_back({e.a, e.b, e.radius});
                break;
            case EntryKind::Disc:
            case EntryKind::RopeParticle:
                g.solid.push_back({e.a, e.a, e.radius});
                break;
            case EntryKind::Terrain:
                for (double r : {0.0, 1.0}) {
                    const auto shape = terrainShape(e, r);
                    for (std::size_t i = 0; i + 1 < shape.size(); ++i)
                        g.solid.push_back({shape[i], shape[i + 1], e.radius});
                }
                break;
            case EntryKind::Elevator: {
                const double travel = 90 * e.speed * (e.way ? -1 : 1);
                g.moving.push_back({e.a, e.b, e.radius});
                g.moving.push_back({{e.a.x, e.a.y + travel}, {e.b.x, e.b.y + travel}, e.radius});
                break;
            }
            case EntryKind::Mover:  // anywhere along its swing
                g.moving.push_back(
                    {{e.a.x - 180 * e.speed, e.a.y}, {e.b.x + 180 * e.speed, e.b.y}, e.radius});
                break;
            case EntryKind::Gyral:
                // The spoke sweeps a disc round its centre; its highest reach is what matters.
                g.moving.push_back({{e.centre.x - e.turnRadius, e.centre.y - e.turnRadius},
                                    {e.centre.x + e.turnRadius, e.centre.y - e.turnRadius},
                                    e.radius});
                break;
            case EntryKind::Ball:  // loose: they roll away
            case EntryKind::RopeLink:
                break;
        }
    }
    return g;
}

std::vector<double> topsAt(const Ground& g, double x, bool withMoving) {
    std::vector<double> tops;
    for (const auto& c : g.solid)
        if (auto t = topAt(c, x)) tops.push_back(*t);
    if (withMoving)
        for (const auto& c : g.moving)
            if (auto t = topAt(c, x)) tops.push_back(*t);
    return tops;
}

TEST(PropCatalogue, NoPropLiesInsideOrBeneathSolidGround) {
    for (int level = 0; level < 12; ++level) {
        const Ground ground = groundOf(levelData(level));
        ASSERT_FALSE(ground.solid.empty()) << level;
        for (const PropPlacement& p : PropPlacements(level)) {
            SCOPED_TRACE("level " + std::to_string(level) + " prop at " + std::to_string(p.x) +
                         ", " + std::to_string(p.y));
            for (const Capsule& c : ground.solid)
                EXPECT_GE(distanceToSegment(p.x, p.y, c), c.radius) << "inside the ground";
            // Ground passing above a prop must pass beneath it too (a platform over a road),
            // or the prop is buried in a hill.
            const auto tops = topsAt(ground, p.x, false);
            const bool over =
                std::any_of(tops.begin(), tops.end(), [&](double t) { return t < p.y; });
            const bool under =
                std::any_of(tops.begin(), tops.end(), [&](double t) { return t > p.y; });
            EXPECT_FALSE(over && !under) << "beneath the ground";
        }
    }
}

// The body clip reaches from the ground's top to about 74 above it while the tank drives, and a
// hop lifts it by well over 100 more; a jump carries it a few hundred across. So every prop has
// ground (or a platform somewhere on its travel) within 300 across whose top lies at most 260
// below it.
TEST(PropCatalogue, EveryPropIsWithinReachOfTheGround) {
    constexpr double across = 300, below = 260;
    for (int level = 0; level < 12; ++level) {
        const Ground ground = groundOf(levelData(level));
        for (const PropPlacement& p : PropPlacements(level)) {
            bool reachable = false;
            for (double dx = -across; dx <= across && !reachable; dx += 10)
                for (double t : topsAt(ground, p.x + dx, true))
                    if (t > p.y && t - p.y <= below) reachable = true;
            EXPECT_TRUE(reachable) << "level " << level << " prop at " << p.x << ", " << p.y;
        }
    }
}

// ---- the lists at work

class CatalogueTest : public SceneDisplayTest {};

TEST_F(CatalogueTest, TheStackedFuelCansOfLevel1GiveTwoEventsInOneFrame) {
    gameBase.PassNumber(1);
    display->Create();
    EXPECT_EQ(display->propSystem()->props.size(), 23u);
    tank.moveTo(6158, 90);
    frames(1);
    auto events = takeHeard();
    std::sort(events.begin(), events.end());
    EXPECT_EQ(events, (std::vector<std::string>{"getJerrican", "getJerrican", "getStar"}));
}

TEST_F(CatalogueTest, AfterALostLifeEveryPropOfTheLevelIsBack) {
    gameBase.PassNumber(0);
    display->Create();
    tank.moveTo(1300, 150);  // on the star at the top of the hump
    frames(1);
    const auto picked = takeHeard().size();
    ASSERT_GE(picked, 1u);
    EXPECT_EQ(display->propSystem()->props.size(), 33u - picked);
    display->Update();
    EXPECT_EQ(display->propSystem()->props.size(), 33u);
    frames(1);
    EXPECT_EQ(takeHeard().size(), picked) << "the same stars can be collected again";
}

}  // namespace
}  // namespace scenetest

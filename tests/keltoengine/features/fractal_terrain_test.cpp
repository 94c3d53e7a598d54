/*
 * Checks the terrain generator, which splits a line again and again, moves the new points along a
 * normal by random amounts and joins neighbours with surfaces. The tests pass a seeded random
 * source, or install one as the default, so that a shape can be built twice and compared exactly.
 * They cover point counts, shared vectors, the size and side of the offsets, unusual arguments,
 * the static flag, and the range of the random numbers themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "keltoengine/primitives/Surface.hpp"
#include "keltoengine/resources/FractalTerrain.hpp"
#include "keltoengine/resources/RandomSource.hpp"

namespace {

using namespace keltoengine;

std::shared_ptr<MyVector> vec(double x, double y) {
    return std::make_shared<MyVector>(x, y);
}

// Copies the coordinates out of the shared vectors, so shapes compare by value and outlast the
// temporary terrains they are taken from.
std::vector<MyVector> shapeOf(const FractalTerrain& t) {
    std::vector<MyVector> points;
    for (const auto& p : t.surfacePoints) points.push_back(*p);
    return points;
}

FractalTerrain build(std::uint64_t seed, double displacement = 10, double roughness = 1.5,
                     int levels = 4) {
    // The source lives only for this call, so the returned terrain must have made all its draws
    // while being constructed.
    SeededRandomSource random(seed);
    return FractalTerrain(vec(0, 300), vec(640, 300), displacement, roughness, levels, 15, nullptr,
                          true, &random);
}

TEST(FractalTerrain, PointCountsAndSharedEnds) {
    struct Case {
        int levels;
        std::size_t points;
    };
    // Each level doubles the pieces, starting from two at level 0, which gives 2^(levels + 1) + 1
    // points: level 4 has 32 pieces and 33 points. A negative level counts as 0.
    for (Case c : {Case{-2, 3}, Case{0, 3}, Case{1, 5}, Case{4, 33}, Case{5, 65}}) {
        SCOPED_TRACE(c.levels);
        SeededRandomSource random(1);
        auto start = vec(0, 300);
        auto end = vec(640, 300);
        FractalTerrain t(start, end, 10, 1.5, c.levels, 15, nullptr, true, &random);
        ASSERT_EQ(t.surfacePoints.size(), c.points);
        ASSERT_EQ(t.surfaces.size(), c.points - 1);
        EXPECT_EQ(t.surfacePoints.front(), start);  // the very vectors, not copies
        EXPECT_EQ(t.surfacePoints.back(), end);
    }
}

TEST(FractalTerrain, NeighbouringSurfacesShareTheirJointAndThickness) {
    const FractalTerrain t = build(7);
    // The broad phase keeps a static list sorted by minX, so match surfaces to points by ends.
    for (std::size_t i = 1; i < t.surfacePoints.size(); ++i) {
        bool found = false;
        // Compares pointers, not coordinates: neighbours must hold the same vector, so that moving
        // a joint moves both pieces.
        for (const auto& s : t.surfaces)
            found =
                found || (s->vectorA == t.surfacePoints[i - 1] && s->vectorB == t.surfacePoints[i]);
        EXPECT_TRUE(found) << "piece " << i;
    }
    for (const auto& s : t.surfaces) {
        EXPECT_DOUBLE_EQ(s->radius, 15);
        EXPECT_TRUE(s->isStatic());
    }
    for (std::size_t i = 1; i < t.surfaces.size(); ++i)
        EXPECT_LE(t.surfaces[i - 1]->minX, t.surfaces[i]->minX);
}

TEST(FractalTerrain, OffsetsLieOnOneSideAndShrinkByRoughness) {
    // Depth 0 moves the middle point by [-20, -10) along the downward normal: upward on screen.
    for (double displacement : {10.0, -10.0}) {
        SCOPED_TRACE(displacement);
        const FractalTerrain t = build(3, displacement, 1.5, 0);
        // Positive when the point went up, since y grows downwards. The line is flat, so its
        // normal is vertical and x stays at the middle, 320.
        const double rise = 300 - t.surfacePoints[1]->y;
        EXPECT_GE(std::fabs(rise), 10);
        // The small margin allows for rounding: the offset itself stays below 20, but adding it to
        // 300 and subtracting again can bring it up to 20.
        EXPECT_LT(std::fabs(rise), 20 + 1e-12);
        // The sign of the displacement chooses the side of the line.
        EXPECT_EQ(rise > 0, displacement > 0);
        EXPECT_DOUBLE_EQ(t.surfacePoints[1]->x, 320);
    }
}

// The same seed gives the same draws, so the shapes can differ only through roughness. Equal
// shapes show that 0 and -3 are treated as 1, and the last check shows that roughness matters at
// all.
TEST(FractalTerrain, RoughnessAtOrBelowZeroCountsAsOne) {
    const std::vector<MyVector> one = shapeOf(build(11, 10, 1));
    EXPECT_EQ(shapeOf(build(11, 10, 0)), one);
    EXPECT_EQ(shapeOf(build(11, 10, -3)), one);
    EXPECT_NE(shapeOf(build(11, 10, 2)), one);
}

TEST(FractalTerrain, ZeroDisplacementGivesEvenlySpacedPointsOnTheLine) {
    // Two levels give eight pieces, and 640 / 8 = 80 between points.
    const FractalTerrain t = build(5, 0, 1.5, 2);
    ASSERT_EQ(t.surfacePoints.size(), 9u);
    for (std::size_t i = 0; i < t.surfacePoints.size(); ++i) {
        EXPECT_DOUBLE_EQ(t.surfacePoints[i]->x, 80.0 * static_cast<double>(i));
        EXPECT_DOUBLE_EQ(t.surfacePoints[i]->y, 300);
    }
}

// The caller's own vector is changed: (3, 4) has length 5 and becomes (0.6, 0.8).
TEST(FractalTerrain, AGivenNormalIsScaledToUnitLengthInPlace) {
    SeededRandomSource random(2);
    auto normal = vec(3, 4);
    FractalTerrain t(vec(0, 0), vec(100, 0), 10, 2, 0, 0, normal, true, &random);
    EXPECT_NEAR(normal->getMagnitude(), 1, 1e-12);
    EXPECT_NEAR(normal->x, 0.6, 1e-12);
    // The middle point moved along that normal, not the line's own.
    const MyVector m = *t.surfacePoints[1];
    // Tests that the offset from (50, 0) is parallel to (0.6, 0.8): an offset of (6, 8) gives 4.8
    // on both sides. The line's own normal is vertical and would leave the left side at 0.
    EXPECT_NEAR((m.x - 50) * 0.8, m.y * 0.6, 1e-9);
}

// A line of no length has no direction to take a normal from. Dividing by that length would give
// NaN, which equals nothing, so the comparison would fail.
TEST(FractalTerrain, ADegenerateLineStaysFinite) {
    SeededRandomSource random(2);
    FractalTerrain t(vec(5, 5), vec(5, 5), 10, 2, 2, 0, nullptr, true, &random);
    for (const auto& p : t.surfacePoints) EXPECT_EQ(*p, MyVector(5, 5));
}

TEST(FractalTerrain, SeedsGiveShapesThatDifferButShareTheirEnds) {
    const std::vector<MyVector> a = shapeOf(build(100));
    const std::vector<MyVector> b = shapeOf(build(200));
    EXPECT_NE(a, b);
    EXPECT_EQ(a.front(), b.front());
    EXPECT_EQ(a.back(), b.back());
    EXPECT_EQ(shapeOf(build(100)), a);  // one seed, one shape: replays are exact
}

TEST(FractalTerrain, TheDefaultSourceCanBeReplacedByASeededOne) {
    // Hides the helper of the same name and passes no source, so the terrain draws from the
    // default one.
    auto build = [] { return shapeOf(FractalTerrain(vec(0, 0), vec(100, 0), 10, 2, 3)); };
    auto seeded = std::make_shared<SeededRandomSource>(42);
    RandomSource::setDefaultSource(seeded);
    const std::vector<MyVector> first = build();
    // Seeding again restarts the sequence; without it the second terrain would carry on from where
    // the first stopped and get another shape.
    seeded->seed(42);
    EXPECT_EQ(build(), first);
    // The default source is shared by the whole program, so it is reset here to keep later tests
    // from drawing on this one.
    RandomSource::setDefaultSource(nullptr);
}

// Without the flag the surfaces are not static, but they are still fixed: the two properties are
// separate.
TEST(FractalTerrain, WithoutTheStaticFlagTheSurfacesAreOrdinary) {
    SeededRandomSource random(9);
    FractalTerrain t(vec(0, 0), vec(100, 0), 10, 2, 1, 0, nullptr, false, &random);
    EXPECT_FALSE(t.isStatic());
    for (const auto& s : t.surfaces) {
        EXPECT_FALSE(s->isStatic());
        EXPECT_TRUE(s->fixed());
    }
}

TEST(SeededRandomSource, StaysInTheUnitInterval) {
    SeededRandomSource random(0);
    // Each starts at the opposite end of the range, so the first draw replaces both.
    double lowest = 1, highest = 0;
    for (int i = 0; i < 10000; ++i) {
        const double r = random.random();
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 1);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    // With 10000 draws spread evenly, about 100 fall in each outer hundredth, so both ends must be
    // reached. The seed is fixed, so the outcome is the same on each run.
    EXPECT_LT(lowest, 0.01);
    EXPECT_GT(highest, 0.99);
}

}  // namespace

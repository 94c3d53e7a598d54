/*
 * Pins down the plane geometry under the engine: vector arithmetic, text forms, lines with shared
 * ends, projections, intersections and closest points. Coordinates are screen coordinates with y
 * pointing down, so positive turns look clockwise. Two angle conventions live side by side, and a
 * table of axis cases ties them together. Positions along a line are given as a parameter, 0 at
 * its first end and 1 at its second, and the functions differ in whether they clamp it to that
 * range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

#include "keltoengine/core/MyVector.hpp"
#include "keltoengine/utils/BoundingBox.hpp"
#include "keltoengine/utils/Line.hpp"
#include "keltoengine/utils/MathEngine.hpp"

namespace keltoengine {
namespace {

// Tolerance for results that pass through trigonometry, roots or division; cases with exact
// arithmetic are compared with EXPECT_EQ.
constexpr double eps = 1e-9;

// Line holds its ends through shared pointers, so test points are made on the heap.
std::shared_ptr<MyVector> v(double x, double y) {
    return std::make_shared<MyVector>(x, y);
}

// Angles are in degrees. In each row below the bearing is the direction plus 90: right is
// direction 0 and bearing 90, up is direction -90 and bearing 0.
struct AngleCase {
    double x, y;
    double direction;  // MathEngine::getAngle from the origin, MyVector::toAngle
    double bearing;    // MyVector::getAngle
};

class AngleConventions : public ::testing::TestWithParam<AngleCase> {};

TEST_P(AngleConventions, DirectionAndBearingAgree) {
    const AngleCase c = GetParam();
    EXPECT_NEAR(MathEngine::getAngle(0, 0, c.x, c.y), c.direction, eps);
    EXPECT_NEAR(MyVector::toAngle(c.x, c.y), c.direction, eps);
    EXPECT_NEAR(MyVector(c.x, c.y).getAngle(), c.bearing, eps);
    EXPECT_NEAR(MyVector(0, 0).angleTo(MyVector(c.x, c.y)), c.direction, eps);
}

INSTANTIATE_TEST_SUITE_P(Axes, AngleConventions,
                         ::testing::Values(AngleCase{1, 0, 0, 90}, AngleCase{0, 1, 90, 180},
                                           AngleCase{-1, 0, -180, -90}, AngleCase{0, -1, -90, 0},
                                           // A zero vector: direction -180, bearing -90.
                                           AngleCase{0, 0, -180, -90}));

// The half turn is reported as -180, never as +180. A plain atan2 gives either one, depending on
// the sign of a zero y difference, so both signs are tried, along with two equal points.
TEST(AngleConventions, MinusXIsMinus180EvenWithNegativeZero) {
    EXPECT_EQ(MathEngine::getAngle(3, 4, 3, 4), -180);
    EXPECT_EQ(MathEngine::getAngle(0, 0, -1, -0.0), -180);
    EXPECT_EQ(MathEngine::getAngle(0, -0.0, -1, 0), -180);
}

TEST(AngleConventions, SetAngleAndDropAngle) {
    MyVector a(0, 2);
    // setAngle takes a bearing and keeps the length: (0, 2) becomes (2, 0) at 90 and (0, -2) at 0.
    a.setAngle(90);
    EXPECT_NEAR(a.x, 2, eps);
    EXPECT_NEAR(a.y, 0, eps);
    a.setAngle(0);
    EXPECT_NEAR(a.x, 0, eps);
    EXPECT_NEAR(a.y, -2, eps);

    // This factory does not use the bearing: 0 points down and 90 points right, so x follows the
    // sine and y the cosine. Feeding its angle to setAngle would flip the vertical part.
    const MyVector down = MyVector::vectorFromAngle(0);
    EXPECT_NEAR(down.x, 0, eps);
    EXPECT_NEAR(down.y, 1, eps);
    const MyVector right = MyVector::vectorFromAngle(90, 5);
    EXPECT_NEAR(right.x, 5, eps);
    EXPECT_NEAR(right.y, 0, eps);

    // rotate is a bearing turn: clockwise on screen, magnitude kept; a zero vector stays zero.
    MyVector up(0, -3);
    up.rotate(90);
    EXPECT_NEAR(up.x, 3, eps);
    EXPECT_NEAR(up.y, 0, eps);
    MyVector zero;
    zero.rotate(45);
    EXPECT_NEAR(zero.x, 0, eps);
    EXPECT_NEAR(zero.y, 0, eps);
}

TEST(MyVectorOps, InPlaceOpsChainAndGuardZero) {
    MyVector a(3, 4);
    // Dividing by zero leaves the vector as it was. The address checks show that the operations
    // change the object and return it, so calls can be chained: (3, 4) doubled plus (1, 1) is (7,
    // 9).
    EXPECT_EQ(&a.divide(0), &a);
    EXPECT_EQ(a, MyVector(3, 4));
    EXPECT_EQ(&a.times(2).add(MyVector(1, 1)), &a);
    EXPECT_EQ(a, MyVector(7, 9));

    MyVector b(3, 4);
    // The sign of the requested length is ignored: (3, 4) has length 5, so x becomes 3 / 5 * 3 =
    // 1.8 and the direction is kept.
    EXPECT_EQ(&b.normalize(-3), &b);
    EXPECT_NEAR(b.getMagnitude(), 3, eps);
    EXPECT_NEAR(b.x, 1.8, eps);

    MyVector zero;
    zero.normalize();
    EXPECT_EQ(zero, MyVector(0, 0));

    // The normal swaps the parts, negates the new x and scales both: (1, 2) gives (-2, 1), then
    // (-4, 2). perp is the cross product, 1 * 4 - 2 * 3 = -2.
    EXPECT_EQ(MyVector(1, 2).getNormal(2), MyVector(-4, 2));
    EXPECT_EQ(MyVector(1, 2).perp(MyVector(3, 4)), -2);
}

TEST(MyVectorOps, TextForms) {
    EXPECT_EQ(MyVector(1, -0.5).toString(), "Vector: x: 1, y: -0.5");
    EXPECT_EQ(MyVector(0.1, 1e21).toString(), "Vector: x: 0.1, y: 1e+21");
    EXPECT_EQ(BoundingBox(0, 1.5, 700, 500).toString(), "BoundingBox: 0,1.5,700,500");
}

// Shortest digits in plain decimal notation, exponents only for the very large and very small:
// the library's own shortest form would write 100000 as "1e+05" and 0.000001 as "1e-06".
TEST(MyVectorOps, NumbersInTheirShortestDecimalForm) {
    // The rows sit on both sides of the switch to exponents: 0.000001 is written out while 1e-7 is
    // not, and a whole number of 21 digits still is. Exponents carry a sign but no padding zero,
    // and negative zero loses its sign.
    const std::pair<double, const char*> cases[] = {
        {100000, "100000"},
        {12800.5, "12800.5"},
        {-1e6, "-1000000"},
        {123456789012345680000.0, "123456789012345680000"},
        {0.000001, "0.000001"},
        {-0.00000123, "-0.00000123"},
        {1e-7, "1e-7"},
        {1.5e-10, "1.5e-10"},
        {1.5e300, "1.5e+300"},
        {5e-324, "5e-324"},
        {0.30000000000000004, "0.30000000000000004"},
        {-0.0, "0"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(formatNumber(value), text) << value;
}

TEST(LineOps, PointOnLineNeverReturnsTheEndObjectsAndClamps) {
    Line line(v(0, 0), v(10, 0));
    // Clamping is the default: 1.5 stops at the far end, and only an explicit false extends the
    // line to 15.
    EXPECT_EQ(line.pointOnLine(1.5), MyVector(10, 0));
    EXPECT_EQ(line.pointOnLine(1.5, false), MyVector(15, 0));
    EXPECT_EQ(line.pointOnLine(-1), MyVector(0, 0));
    EXPECT_EQ(line.pointOnLine(0.25), MyVector(2.5, 0));
    EXPECT_EQ(line.distance(), 10);
    // distance also stores its result in lastDistance, so calling it changes the line.
    EXPECT_EQ(line.lastDistance, 10);

    // Ends are shared: moving the line moves the vectors it was built on.
    auto a = v(1, 1);
    Line shared(a, v(2, 2));
    shared.addVector(MyVector(1, 0));
    EXPECT_EQ(*a, MyVector(2, 1));

    // The result is a reference to the line's own lastNormal, so a caller who needs the value
    // after that member changes has to copy it.
    const MyVector& n = line.getNormal();
    EXPECT_EQ(&n, &line.lastNormal);
    EXPECT_EQ(n, MyVector(0, 1));
}

TEST(LineOps, ProjectionParameter) {
    Line line(v(0, 0), v(10, 0));
    // The foot of (15, 3) lies at 15 / 10 = 1.5. This function clamps only when asked, while
    // closestPointOnLineVector does so unasked: (-4, 7) projects to -0.4 and yields the start
    // point.
    EXPECT_NEAR(MathEngine::closestPointOnLine(MyVector(15, 3), line), 1.5, eps);
    EXPECT_EQ(MathEngine::closestPointOnLine(MyVector(15, 3), line, true), 1);
    EXPECT_EQ(MathEngine::closestPointOnLineVector(MyVector(4, 7), line), MyVector(4, 0));
    EXPECT_EQ(MathEngine::closestPointOnLineVector(MyVector(-4, 7), line), MyVector(0, 0));
}

TEST(LineOps, SideOfLine) {
    const MyVector a(0, 0), b(1, 0);
    EXPECT_EQ(MathEngine::pointToLineDirection(MyVector(0.5, 1), a, b), 1);
    EXPECT_EQ(MathEngine::pointToLineDirection(MyVector(0.5, -1), a, b), -1);
    // The test is against the infinite line, so a point far past b but in line with it still gives
    // 0. The side with larger y, below on screen, is positive here.
    EXPECT_EQ(MathEngine::pointToLineDirection(MyVector(7, 0), a, b), 0);
}

TEST(Intersections, InfiniteLinesAndSegments) {
    Line l1(v(0, 0), v(10, 0));
    Line l2(v(5, -5), v(5, 5));
    const auto id = MathEngine::linesIntersection(l1, l2);
    ASSERT_TRUE(id);
    EXPECT_NEAR(id->t1, 0.5, eps);
    EXPECT_NEAR(id->t2, 0.5, eps);
    EXPECT_TRUE(MathEngine::linesIntersectionBool(l1, l2));
    EXPECT_EQ(*MathEngine::linesIntersectionVector(l1, l2), MyVector(5, 0));

    // The infinite lines cross beyond the second segment's end.
    Line shortLine(v(5, 1), v(5, 5));
    // The second segment starts at y = 1 and is 4 long, so it would meet y = 0 at -1 / 4.
    // linesIntersection reports such crossings; the Bool and Vector forms need the crossing to lie
    // within both segments.
    const auto beyond = MathEngine::linesIntersection(l1, shortLine);
    ASSERT_TRUE(beyond);
    EXPECT_NEAR(beyond->t2, -0.25, eps);
    EXPECT_FALSE(MathEngine::linesIntersectionBool(l1, shortLine));
    EXPECT_FALSE(MathEngine::linesIntersectionVector(l1, shortLine));

    // Parallel lines have no crossing whatever their direction or length, so the result is empty
    // and must be tested before it is read.
    Line parallel(v(0, 3), v(10, 3));
    Line opposite(v(10, 3), v(0, 3));
    Line skewParallel(v(0, 3), v(20, 3));
    EXPECT_FALSE(MathEngine::linesIntersection(l1, parallel));
    EXPECT_FALSE(MathEngine::linesIntersection(l1, opposite));
    EXPECT_FALSE(MathEngine::linesIntersection(l1, skewParallel));
    EXPECT_FALSE(MathEngine::linesIntersectionBool(l1, skewParallel));
}

TEST(ClosestPoints, CrossingSegmentsShareOnePoint) {
    Line l1(v(0, 0), v(10, 10));
    Line l2(v(0, 10), v(10, 0));
    const auto cp = MathEngine::closestPointsOnLines(l1, l2);
    ASSERT_TRUE(cp);
    EXPECT_TRUE(cp->crossing);
    EXPECT_EQ(cp->c1, cp->c2);
    EXPECT_NEAR(cp->c1.x, 5, eps);
}

TEST(ClosestPoints, ApartSegmentsUseAnEndPoint) {
    // B1 (10, 0) is nearest to the second segment, at its point (12, 0).
    Line l1(v(0, 0), v(10, 0));
    Line l2(v(12, -5), v(12, 5));
    const auto cp = MathEngine::closestPointsOnLines(l1, l2);
    ASSERT_TRUE(cp);
    EXPECT_FALSE(cp->crossing);
    // endOfFirst tells which segment supplied the end point; the point on the other segment is its
    // projection. c1 stays on the first segment and c2 on the second in either case.
    EXPECT_TRUE(cp->endOfFirst);
    EXPECT_EQ(cp->c1, MyVector(10, 0));
    EXPECT_EQ(cp->c2, MyVector(12, 0));

    // Here the second segment's end A2 is nearest, at (3, 0) on the first.
    Line l3(v(3, 2), v(4, 9));
    const auto cp2 = MathEngine::closestPointsOnLines(l1, l3);
    ASSERT_TRUE(cp2);
    EXPECT_FALSE(cp2->endOfFirst);
    EXPECT_EQ(cp2->c1, MyVector(3, 0));
    EXPECT_EQ(cp2->c2, MyVector(3, 2));

    Line parallel(v(0, 3), v(10, 3));
    EXPECT_FALSE(MathEngine::closestPointsOnLines(l1, parallel));
}

TEST(ClosestPoints, TieGoesToTheLaterCandidate) {
    // The lines cross beyond both segments. B1 projects onto the second segment's end B2 and B2
    // onto B1: candidates B and D tie at distance 2, and D (the second segment's end) wins.
    Line first(v(0, 0), v(4, 2));
    Line second(v(10, 0), v(6, 2));
    // Both projections come out at 28 / 20 = 1.4 and are clamped to the ends, so the two
    // candidates hold the same pair of points. Only endOfFirst shows which one won, and a change
    // in the order or strictness of the comparisons would flip it.
    const auto cp = MathEngine::closestPointsOnLines(first, second);
    ASSERT_TRUE(cp);
    EXPECT_FALSE(cp->crossing);
    EXPECT_FALSE(cp->endOfFirst);
    EXPECT_EQ(cp->c1, MyVector(4, 2));
    EXPECT_EQ(cp->c2, MyVector(6, 2));
}

TEST(AngleBetween, ClockwiseTurnAndNormalizesArguments) {
    MyVector u(2, 0), w(0, 3);
    EXPECT_NEAR(MathEngine::angleBetweenVectors(u, w), 90, eps);
    // Both arguments are normalized in place, so a caller who still needs the lengths must pass
    // copies.
    EXPECT_NEAR(u.getMagnitude(), 1, eps);
    EXPECT_NEAR(w.getMagnitude(), 1, eps);
    MyVector a(0, 1), b(1, 0);
    EXPECT_NEAR(MathEngine::angleBetweenVectors(a, b), 270, eps);
    MyVector c(0, 1), d(1, 0);
    // With false the turn direction is dropped and the smaller angle comes back, 90 in place of
    // 270.
    EXPECT_NEAR(MathEngine::angleBetweenVectors(c, d, false), 90, eps);
    // Parallel vectors whose unit dot product rounds past 1 still give 0, not not-a-number.
    MyVector p(-2.45, 3.42), q(-2.45 * 6.1, 3.42 * 6.1);
    EXPECT_EQ(MathEngine::angleBetweenVectors(p, q), 0);
}

}  // namespace
}  // namespace keltoengine

// Springs, sticks and angular constraints: corrections, modes, breaking, flipping, ordering.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "keltoengine/constraints/AngularConstraint.hpp"
#include "keltoengine/constraints/SpringConstraint.hpp"
#include "keltoengine/constraints/StickConstraint.hpp"
#include "keltoengine/core/KeltoObject.hpp"
#include "keltoengine/particles/CircleParticle.hpp"

namespace keltoengine {
namespace {

// Checks how distance and angle constraints move the circle particles they join, when they break,
// and how an assembly stores them. The fixtures place particles at round coordinates, so the
// expected corrections can be worked out by hand. Calling solve() on a constraint applies one
// correction directly, while solveConstraints() goes through the assembly, which is the path that
// also drops broken or orphaned constraints from its list. Positions carry over between steps of a
// test, so later expectations depend on earlier solves.
struct Pair : ::testing::Test {
    KeltoObject assembly;
    std::shared_ptr<CircleParticle> a = assembly.newCircleParticle(0, 0, 1);
    std::shared_ptr<CircleParticle> b = assembly.newCircleParticle(12, 0, 1);
};

TEST_F(Pair, SpringPullsTwelveApartTowardsTen) {
    // The 12.2 used below estimates the distance without a square root: the mean of the rest
    // length 10 and 12 * 12 / 10 = 14.4.
    auto s = assembly.newSpringConstraint(a, b, 0.2, 10);
    s->solve();
    // c = 12.2, e = -2.2: each moves 12 / 12.2 * 2.2 * 0.2 * 0.5 towards the other.
    const double move = 12 / 12.2 * 2.2 * 0.2 * 0.5;
    EXPECT_NEAR(a->pos->x, move, 1e-12);
    EXPECT_NEAR(b->pos->x, 12 - move, 1e-12);
    EXPECT_NEAR(move, 0.216, 1e-3);
}

TEST_F(Pair, TheLighterParticleMovesMore) {
    b->mass(3);
    auto s = assembly.newSpringConstraint(a, b, 1, 10);
    s->solve();
    // At stiffness 1 the whole correction of about 2.16 is shared by the opposite mass: 3/4 (1.62)
    // to the particle of mass 1, 1/4 (0.54) to the one of mass 3.
    const double push = 12 / 12.2 * 2.2;
    EXPECT_NEAR(a->pos->x, push * 0.75, 1e-12);
    EXPECT_NEAR(b->pos->x, 12 - push * 0.25, 1e-12);
}

TEST_F(Pair, RestLengthTakesTheDistanceAndIsNeverNegative) {
    auto s = assembly.newSpringConstraint(a, b);
    EXPECT_DOUBLE_EQ(s->restLength(), 12);
    EXPECT_DOUBLE_EQ(s->stiffness(), 0.5);
    s->restLength(-5);
    EXPECT_DOUBLE_EQ(s->restLength(), 5);
    s->stiffness(3);
    EXPECT_DOUBLE_EQ(s->stiffness(), 1);

    // Joining a particle to itself gives distance 0 and rest length 0, and solving must leave the
    // position finite and unchanged.
    auto self = assembly.newSpringConstraint(a, a);
    EXPECT_DOUBLE_EQ(self->restLength(), 0);
    self->solve();
    EXPECT_EQ(*a->pos, MyVector(0, 0));

    // An explicit 0 is kept as the rest length, not replaced by the current distance of 12. Half
    // of the 12 is closed, leaving 6.
    auto zero = assembly.newSpringConstraint(a, b, 0.5, 0);
    zero->solve();  // pulls together by stiffness times the distance, shared
    EXPECT_NEAR(b->pos->x - a->pos->x, 6, 1e-12);
}

TEST_F(Pair, BoundsModeActsOnlyOutsideItsBounds) {
    auto s = assembly.newSpringConstraint(a, b, 1);
    s->setMinMax(10, 15);
    // A rest length of -1 marks bounds mode, and 12 lies within 10 to 15, so the solve below must
    // change nothing.
    EXPECT_DOUBLE_EQ(s->restLength(), -1);
    s->solve();
    EXPECT_EQ(*b->pos, MyVector(12, 0));
    b->pos->x = 20;
    s->solve();
    // Towards the maximum, with the square-root-free estimate: c = 15 + 175/30, e = -175/30.
    const double c = 15 + 175.0 / 30;
    // The estimate is 20.83, so the correction is 5.6 and the gap ends at 14.4, slightly inside
    // the maximum of 15.
    EXPECT_NEAR(b->pos->x - a->pos->x, 20 - 20 / c * (175.0 / 30), 1e-9);

    auto onlyMax = assembly.newSpringConstraint(a, b, 1);
    onlyMax->max(30);  // the minimum was never set: it never acts
    b->pos->x = a->pos->x + 1;
    onlyMax->solve();
    EXPECT_DOUBLE_EQ(b->pos->x, a->pos->x + 1);
}

TEST_F(Pair, BreakPointTwoBreaksJustPastSeventeenPointThreeTwo) {
    // The break test compares the estimated length with breakPoint times the rest length, here 20.
    // For 17 the estimate is (10 + 28.9) / 2 = 19.45 and the spring holds; for 18 it is (10 +
    // 32.4) / 2 = 21.2 and it breaks.
    for (double length : {17.0, 18.0}) {
        KeltoObject box;
        auto p = box.newCircleParticle(0, 0, 1);
        auto q = box.newCircleParticle(length, 0, 1);
        auto s = box.newSpringConstraint(p, q, 0.5, 10);
        s->breakPoint(2);
        box.solveConstraints();
        const bool broke = length > std::sqrt(300.0);
        EXPECT_EQ(box.constraints.empty(), broke) << length;
        EXPECT_EQ(s->broken(), broke);
        EXPECT_EQ(q->pos->x == length, broke);  // a breaking spring makes no correction
    }
}

TEST_F(Pair, ASpringThatIsKeptWhenBrokenResumesWithinItsThreshold) {
    auto s = assembly.newSpringConstraint(a, b, 0.5, 5);
    s->breakPoint(2);
    s->unloadOnBreak = false;
    s->solve();  // 12 > 5 * 1.73
    EXPECT_TRUE(s->broken());
    EXPECT_EQ(assembly.constraints.size(), 1u);
    // The threshold is about 8.66, so a distance of 6 is back within it and the next solve clears
    // the broken flag.
    b->pos->x = 6;
    s->solve();
    EXPECT_FALSE(s->broken());
}

TEST_F(Pair, ASpringWhoseParticleLeftItsAssemblyUnloadsItself) {
    auto s = assembly.newSpringConstraint(a, b, 0.5, 10);
    assembly.removeObject(b.get());
    // At distance 12 against a rest length of 10 the spring would normally pull, so the unmoved
    // particle shows that it is dropped before any correction.
    assembly.solveConstraints();
    EXPECT_TRUE(assembly.constraints.empty());
    EXPECT_EQ(*a->pos, MyVector(0, 0));
}

TEST_F(Pair, StickHoldsItsLengthAndKeepsFullStiffness) {
    auto s = assembly.newStickConstraint(a, b, 30);
    s->stiffness(0.1);
    EXPECT_DOUBLE_EQ(s->stiffness(), 1);
    for (int i = 0; i < 20; ++i) s->solve();
    EXPECT_NEAR(b->pos->x - a->pos->x, 30, 1e-6);
}

TEST(ConstraintList, StaysInAscendingRestLengthBoundsFirst) {
    KeltoObject assembly;
    auto a = assembly.newCircleParticle(0, 0, 1);
    auto b = assembly.newCircleParticle(50, 0, 1);
    auto c = assembly.newCircleParticle(20, 0, 1);
    auto fifty = assembly.newSpringConstraint(a, b);
    auto bounds = std::make_shared<SpringConstraint>(a, c);
    // The bounds are set before the constraint is added, so it enters the list with rest length -1
    // and sorts ahead of 20 and 50.
    bounds->setMinMax(5, 40);
    assembly.addConstraint(bounds);
    auto twenty = assembly.newSpringConstraint(a, c);
    ASSERT_EQ(assembly.constraints.size(), 3u);
    EXPECT_EQ(assembly.constraints[0], bounds);
    EXPECT_EQ(assembly.constraints[1], twenty);
    EXPECT_EQ(assembly.constraints[2], fifty);
}

TEST(Pairings, ConstraintAllJoinsEveryPairInOrder) {
    KeltoObject assembly;
    for (int i = 0; i < 4; ++i) assembly.newCircleParticle(10.0 * i * i, 0, 1);
    // A copy, so the repeated entry does not alter the assembly's own particles. Five entries make
    // 5 * 4 / 2 = 10 pairs, one of them joining a particle to itself.
    std::vector<std::shared_ptr<CircleParticle>> list(assembly.particles);
    list.push_back(list[1]);  // a particle twice, as the tank's list has
    SpringConstraint::constraintAll(assembly, list, 0.2, 3);
    ASSERT_EQ(assembly.constraints.size(), 10u);
    for (const auto& c : assembly.constraints) {
        EXPECT_DOUBLE_EQ(c->stiffness(), 0.2);
        EXPECT_DOUBLE_EQ(c->breakPoint(), 3);
    }
    KeltoObject chain;
    for (int i = 0; i < 4; ++i) chain.newCircleParticle(10.0 * i, 0, 1);
    StickConstraint::constraintChain(chain, chain.particles);
    EXPECT_EQ(chain.constraints.size(), 3u);
    // Adds all 6 pairs of the four particles to the 3 sticks; neighbours that are already joined
    // get a second constraint.
    chain.constraintAllParticles(1);
    EXPECT_EQ(chain.constraints.size(), 9u);
    EXPECT_DOUBLE_EQ(chain.constraints.back()->stiffness(), 1);
}

struct Corner : ::testing::Test {
    KeltoObject assembly;
    std::shared_ptr<CircleParticle> a = assembly.newCircleParticle(10, 0, 1);
    std::shared_ptr<CircleParticle> b = assembly.newCircleParticle(0, 0, 1);
    std::shared_ptr<CircleParticle> c = assembly.newCircleParticle(0, 10, 1);
};

TEST_F(Corner, AngleIsMeasuredFromBaTowardsBcClockwiseOnScreen) {
    auto j = assembly.newAngularConstraint(a, b, c);
    EXPECT_NEAR(j->getAngle(), 90, 1e-9);
    // Swapping the outer particles measures the other way round: 360 - 90 = 270.
    auto back = assembly.newAngularConstraint(c, b, a);
    EXPECT_NEAR(back->getAngle(), 270, 1e-9);
}

TEST_F(Corner, AFixedAngleIsHeldAndTheCentreStays) {
    // Without bounds the constraint holds the angle found at construction, so it must be created
    // before the particle is moved.
    auto j = assembly.newAngularConstraint(a, b, c);
    c->pos->setPos(7, 7);  // squeeze to 45 degrees
    const MyVector centre = j->getCenter();
    for (int i = 0; i < 5; ++i) j->solve();
    EXPECT_NEAR(j->getAngle(), 90, 1e-6);
    EXPECT_NEAR(j->getCenter().x, centre.x, 1e-9);
    EXPECT_NEAR(j->getCenter().y, centre.y, 1e-9);
}

TEST_F(Corner, BoundsActOnlyOutsideAndFlipMirrorsThem) {
    auto j = assembly.newAngularConstraint(a, b, c, 90, 180);
    c->pos->setPos(-7, 7);  // 135: inside
    j->solve();
    EXPECT_EQ(*c->pos, MyVector(-7, 7));
    c->pos->setPos(7, 7);  // 45: below the lower bound
    j->solve();
    EXPECT_NEAR(j->getAngle(), 90, 1e-6);
    // Mirroring takes each bound from 360 and swaps them: 360 - 180 = 180 becomes the minimum and
    // 360 - 90 = 270 the maximum.
    j->flip();
    EXPECT_DOUBLE_EQ(j->min(), 180);
    EXPECT_DOUBLE_EQ(j->max(), 270);
}

TEST_F(Corner, AnAngleBreaksPastItsBreakPoint) {
    auto j = std::make_shared<AngularConstraint>(a, b, c, -1, -1, 10);
    assembly.addConstraint(j);
    c->pos->setPos(10, 10);  // 45 off
    assembly.solveConstraints();
    EXPECT_TRUE(assembly.constraints.empty());
}

}  // namespace
}  // namespace keltoengine

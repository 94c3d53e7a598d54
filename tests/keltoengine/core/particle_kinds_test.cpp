#include <gtest/gtest.h>

#include <memory>

#include "keltoengine/core/KeltoObject.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/particles/GuideParticle.hpp"
#include "keltoengine/particles/WheelParticle.hpp"

namespace keltoengine {
namespace {

constexpr double eps = 1e-9;

struct Wheel {
    std::shared_ptr<KeltoObject> assembly = std::make_shared<KeltoObject>();
    std::shared_ptr<WheelParticle> w;
    explicit Wheel(double radius) : w(assembly->newWheelParticle(0, 0, radius)) {}
    // How far the rim point moves in one step.
    double step() {
        const MyVector before = *w->rim->pos;
        w->integrate(1);
        return before.distanceTo(*w->rim->pos);
    }
};

TEST(Wheel, StartsWithTheRimToTheRight) {
    Wheel wheel(13);
    EXPECT_NEAR(wheel.w->angle(), 90, eps);
    EXPECT_EQ(*wheel.w->rim->pos, MyVector(13, 0));
    wheel.w->angle(0);
    EXPECT_NEAR(wheel.w->rim->pos->x, 0, eps);
    EXPECT_NEAR(wheel.w->rim->pos->y, -13, eps);
}

// The rim is scaled back onto its circle after every Verlet move, which takes the radial part
// out of the spin: a once-driven free wheel speeds up over a few frames and then levels off
// (just above 9 pixels per frame for radius 13 and speed 3) instead of gaining 3 every frame.
TEST(Wheel, FreeSpinGrowsThenLevelsOff) {
    Wheel wheel(13);
    wheel.w->rotateWheel(3);
    EXPECT_NEAR(wheel.step(), 5.5776, 1e-4);
    EXPECT_EQ(wheel.w->rim->speed, 3);
    EXPECT_NEAR(wheel.step(), 7.5991, 1e-4);
    EXPECT_NEAR(wheel.step(), 8.5756, 1e-4);
    double last = 0;
    for (int i = 0; i < 30; ++i) last = wheel.step();
    EXPECT_NEAR(last, 9.0411, 1e-3);
    EXPECT_NEAR(wheel.w->rim->pos->getMagnitude(), 13, 1e-9);
    // Positive drive turns clockwise on screen: from the right side down.
    Wheel fresh(13);
    fresh.w->rotateWheel(3);
    fresh.step();
    EXPECT_GT(fresh.w->rim->pos->y, 0);
}

TEST(Wheel, DriveSpeedIsLimited) {
    Wheel wheel(10);
    wheel.w->rotateWheel(6);
    wheel.w->rotateWheel(7);
    wheel.step();
    EXPECT_EQ(wheel.w->rim->speed, 10);
    wheel.w->rotateWheel(-25);
    wheel.step();
    EXPECT_EQ(wheel.w->rim->speed, -10);
    wheel.w->setMaxSpeed(-4);
    EXPECT_EQ(wheel.w->getMaxSpeed(), 4);
    wheel.step();
    EXPECT_EQ(wheel.w->rim->speed, -4);
}

TEST(Wheel, FixedWheelDoesNotTurnAndRadiusReachesTheRim) {
    Wheel wheel(10);
    wheel.w->fixed(true);
    wheel.w->rotateWheel(5);
    wheel.step();
    EXPECT_EQ(*wheel.w->rim->pos, MyVector(10, 0));
    wheel.w->fixed(false);
    wheel.w->setRadius(20);
    wheel.step();
    EXPECT_NEAR(wheel.w->rim->pos->getMagnitude(), 20, 1e-9);
}

TEST(Wheel, RimUsesTheAssemblyDrag) {
    Wheel damped(10);
    damped.assembly->drag = 0.5;
    Wheel free(10);
    damped.w->rotateWheel(2);
    free.w->rotateWheel(2);
    damped.step();
    free.step();
    EXPECT_LT(damped.step(), free.step());
}

TEST(Wheel, SidewaysPushAtTheContactSpinsTheWheel) {
    Wheel wheel(10);
    // A push to the right at the wheel's bottom turns it anticlockwise.
    wheel.w->thrustPoint(2, 0, MyVector(0, 10));
    EXPECT_EQ(*wheel.w->pos, MyVector(0, 0));  // no part of the push along the radius
    EXPECT_NEAR(wheel.w->rim->angAccel, -2, eps);
}

TEST(Circle, SpeedLimitFollowsTheRadiusInModes1And3) {
    KeltoObject a;
    auto c = a.newCircleParticle(0, 0, 10);
    EXPECT_TRUE(std::isnan(c->maxVel()));
    c->setDetectionMode(1);
    EXPECT_EQ(c->maxVel(), 10);
    c->setRadius(-4);  // the limit is only recomputed by choosing the mode
    EXPECT_EQ(c->maxVel(), 10);
    c->setDetectionMode(3);
    EXPECT_EQ(c->maxVel(), 4);
}

TEST(Circle, NormalAndPointPushes) {
    CircleParticle c(0, 0, 5);
    const auto n = c.getNormalAt(MyVector(0, 7));
    ASSERT_TRUE(n);
    EXPECT_EQ(*n, MyVector(0, 1));
    c.thrustPoint(3, 4, MyVector(0, 7));
    EXPECT_EQ(*c.pos, MyVector(0, 4));
    c.applyForcePoint(MyVector(3, 4), MyVector(10, 4));
    EXPECT_NEAR(c.accel.x, 3, eps);
    EXPECT_NEAR(c.accel.y, 0, eps);
    EXPECT_NEAR(c.getNormalAngleAt(MyVector(0, 10)), 0, eps);
}

TEST(Guide, NoForceMovesItButThrustsDo) {
    KeltoObject a;
    auto g = a.newGuideParticle(0, 0);
    g->accel = MyVector(5, 5);
    g->integrate(1);
    EXPECT_EQ(*g->pos, MyVector(0, 0));
    g->thrust(2, 0);
    g->integrate(1);
    EXPECT_EQ(*g->pos, MyVector(4, 0));
    EXPECT_EQ(g->velocity, MyVector(2, 0));
}

}  // namespace
}  // namespace keltoengine

// Velocity responses: bounce, friction, and the wheel's traction exchange with the ground.

#include <gtest/gtest.h>

#include <memory>

#include "keltoengine/collisions/CollisionReaction.hpp"
#include "keltoengine/core/KeltoObject.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/particles/WheelParticle.hpp"
#include "keltoengine/primitives/Surface.hpp"

namespace keltoengine {
namespace {

using CR = CollisionReaction;

std::shared_ptr<Surface> road(double friction, double bounce, double traction) {
    auto s = std::make_shared<Surface>(std::make_shared<MyVector>(0, 100),
                                       std::make_shared<MyVector>(200, 100), 0);
    s->friction = friction;
    s->bounce = bounce;
    s->traction = traction;
    return s;
}

TEST(Combining, BounceIsTheLargerFrictionTheSmallerAndAWheelGripsThroughTraction) {
    auto ground = road(0.4, 1, 0.9);
    CircleParticle ball(0, 0, 5);
    ball.bounce = 0.2;
    ball.friction = 1;
    EXPECT_DOUBLE_EQ(CR::calcBounce(ball, *ground), 1);
    EXPECT_DOUBLE_EQ(CR::calcFriction(ball, *ground), 0.4);
    WheelParticle wheel(0, 0, 5);
    wheel.friction = 1;
    EXPECT_DOUBLE_EQ(CR::calcTraction(wheel, *ground), 0.9);
    EXPECT_NEAR(CR::calcFriction(wheel, *ground), (1 - 0.9) * 0.4, 1e-15);
}

TEST(Bounce, NormalPartIsReversedAndScaledTangentialPartDampedByFriction) {
    struct Case {
        MyVector velocity;
        double friction, bounce;
        MyVector expected;
    };
    const MyVector up(0, -1);  // the normal towards a particle above the ground
    const Case cases[] = {
        {{0, 5}, 0, 0.5, {0, -2.5}},  // straight in at 5, out at 2.5
        {{3, 0}, 1, 0.5, {0, 0}},     // friction 1 stops a slide
        {{3, 0}, 2, 0.5, {-3, 0}},    // friction 2 (sand) reverses it
        {{2, -4}, 0, 0.5, {2, 2}},    // already leaving: sent back towards the ground
    };
    for (const Case& c : cases) {
        KeltoObject assembly;
        auto p = assembly.newCircleParticle(50, 90, 5);
        p->bounce = 0;
        p->friction = 10;
        p->setVelocity(c.velocity);
        auto ground = road(c.friction, c.bounce, 1);
        CR::solveDynamicStatic(*p, *ground, up, 0);
        EXPECT_NEAR(p->pos->x - p->old.x, c.expected.x, 1e-12);
        EXPECT_NEAR(p->pos->y - p->old.y, c.expected.y, 1e-12);
        // The stored velocity keeps what the particle had before the response.
        EXPECT_EQ(p->velocity, c.velocity);
    }
}

struct WheelOnRoad : ::testing::Test {
    KeltoObject assembly;
    std::shared_ptr<WheelParticle> wheel = assembly.newWheelParticle(50, 80, 20);
    const MyVector up{0, -1};

    // Wheel at rest, rim at the given point relative to the centre, driving at `speed`.
    void drive(double speed, MyVector rimPoint) {
        wheel->rim->pos->setPos(rimPoint.x, rimPoint.y);
        wheel->rim->old = rimPoint;
        wheel->rim->speed = speed;
    }
};

TEST_F(WheelOnRoad, TractionTurnsRimSpeedIntoDriveAlongTheGround) {
    auto ground = road(0.4, 1, 0.9);
    // Rim straight right of the centre: its tangent points down, so nothing slides.
    drive(5, {20, 0});
    CR::solveWheelStatic(*wheel, *ground, up, 0);
    EXPECT_NEAR(wheel->rim->pos->x - wheel->rim->old.x, 0, 1e-12);
    EXPECT_NEAR(wheel->rim->pos->y - wheel->rim->old.y, 0, 1e-12);
    EXPECT_NEAR(wheel->accel.x, 4.5, 1e-12);
    EXPECT_NEAR(wheel->accel.y, 0, 1e-12);
    EXPECT_NEAR(wheel->rim->speed, 0.5, 1e-12);

    // Rim straight below: the contact slides at -5 and the rim takes 0.9 of it as spin.
    wheel->accel = MyVector();
    drive(5, {0, 20});
    CR::solveWheelStatic(*wheel, *ground, up, 0);
    EXPECT_NEAR(wheel->rim->pos->x - wheel->rim->old.x, 4.5, 1e-12);
    EXPECT_NEAR(wheel->rim->pos->y - wheel->rim->old.y, 0, 1e-12);
    EXPECT_NEAR(wheel->accel.x, 4.5, 1e-12);
    EXPECT_NEAR(wheel->rim->speed, 0.5, 1e-12);
}

TEST_F(WheelOnRoad, OnIceWithoutTractionTheWheelSpinsFreeAndGainsNothing) {
    auto ice = road(0, 0.5, 0.05);
    wheel->traction = 0;
    drive(5, {0, 20});
    wheel->rim->old = MyVector(-3, 20);  // spinning
    CR::solveWheelStatic(*wheel, *ice, up, 0);
    EXPECT_EQ(wheel->accel, MyVector(0, 0));
    EXPECT_DOUBLE_EQ(wheel->rim->speed, 5);
    EXPECT_EQ(wheel->rim->old, *wheel->rim->pos);  // spin set to zero
}

TEST_F(WheelOnRoad, WheelReactionAlsoBouncesOffFixedGroundOnly) {
    auto ground = road(0, 0.5, 1);
    wheel->setVelocity(MyVector(0, 4));
    wheel->lastCollision.setInfo(ground.get(), up, 1);
    wheel->solveReactions();
    EXPECT_NEAR(wheel->pos->y - wheel->old.y, -2, 1e-12);

    auto loose = assembly.newCircleParticle(50, 110, 10);  // not fixed
    wheel->setVelocity(MyVector(0, 4));
    wheel->lastCollision.setInfo(loose.get(), up, 1);
    wheel->solveReactions();
    EXPECT_NEAR(wheel->pos->y - wheel->old.y, 4, 1e-12);
}

}  // namespace
}  // namespace keltoengine

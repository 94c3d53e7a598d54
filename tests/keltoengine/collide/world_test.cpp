// Whole worlds stepped by mainLoop: things fall, land, rest, roll and drive.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

#include "Flat64Scene.hpp"
#include "keltoengine/collisions/ReactionModes.hpp"
#include "keltoengine/core/KeltoEngine.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/particles/WheelParticle.hpp"
#include "keltoengine/primitives/Surface.hpp"

namespace keltoengine {
namespace {

std::shared_ptr<MyVector> at(double x, double y) {
    return std::make_shared<MyVector>(x, y);
}

struct World : ::testing::Test {
    std::shared_ptr<KeltoEngine> world = std::make_shared<KeltoEngine>();
    std::shared_ptr<Surface> ground;
    void SetUp() override {
        world->setReactionMode(ReactionModes::PHYSICAL);
        ground = world->newSurface(at(-5000, 400), at(5000, 400), 10);
        ground->friction = 0.4;
        ground->bounce = 0.5;
        ground->traction = 0.9;
    }
    void TearDown() override { world->dispose(); }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) world->mainLoop(1);
    }
};

TEST_F(World, ADroppedCircleComesToRestOnTheSurface) {
    auto ball = world->newCircleParticle(500, 100, 20);
    run(300);
    // Resting on the capsule's top face (y 390), give or take the one step of gravity that the
    // position correction takes back every frame.
    EXPECT_NEAR(ball->pos->y, 370, 1.0);
    EXPECT_NEAR(ball->pos->x, 500, 1e-9);
    const double speed = std::hypot(ball->pos->x - ball->old.x, ball->pos->y - ball->old.y);
    EXPECT_LT(speed, 1.0);
    run(100);
    EXPECT_NEAR(ball->pos->y, 370, 1.0);
}

TEST_F(World, WithoutPhysicalReactionsTheCircleIsOnlyHeldOut) {
    world->setReactionMode(ReactionModes::NONE);
    // The ball inherits nothing of the mode; the world's own mode decides.
    auto bouncy = world->newCircleParticle(500, 100, 20);
    bouncy->bounce = 1;
    run(400);
    EXPECT_GT(bouncy->pos->y, 365);  // no bounce: it sits on the ground from first contact
    EXPECT_LT(bouncy->pos->y, 371);
}

TEST_F(World, ADrivenWheelRollsToTheRight) {
    auto wheel = world->newWheelParticle(500, 370, 20);
    run(30);  // settle
    const double start = wheel->pos->x;
    const double angle = wheel->angle();
    for (int i = 0; i < 30; ++i) {
        wheel->rotateWheel(1.1);
        world->mainLoop(1);
    }
    EXPECT_GT(wheel->pos->x, start + 20);
    EXPECT_NEAR(wheel->pos->y, 370, 2.0);
    EXPECT_NE(wheel->angle(), angle);  // and it turns as it rolls

    auto reverse = world->newWheelParticle(200, 370, 20);
    run(30);
    const double from = reverse->pos->x;
    for (int i = 0; i < 30; ++i) {
        reverse->rotateWheel(-1.1);
        world->mainLoop(1);
    }
    EXPECT_LT(reverse->pos->x, from - 20);
}

TEST_F(World, AnAssemblyWithoutInnerCollisionsOverlapsItselfButRestsOnTheGround) {
    auto body = world->addObject(std::make_shared<KeltoObject>());
    body->innerCollisions = false;
    auto a = body->newCircleParticle(500, 300, 20);
    auto b = body->newCircleParticle(510, 300, 20);
    run(200);
    EXPECT_LT(a->distanceTo(*b), 40);
    EXPECT_NEAR(a->pos->y, 370, 1.0);
    EXPECT_NEAR(b->pos->y, 370, 1.0);
}

TEST_F(World, ARecordIsAnsweredOnceAndTheLoopCollidesAssembliesWithEachOther) {
    auto one = world->addObject(std::make_shared<KeltoObject>());
    auto two = world->addObject(std::make_shared<KeltoObject>());
    auto a = one->newCircleParticle(480, 370, 20);
    auto b = two->newCircleParticle(510, 370, 20);  // 10 px into a
    run(1);
    EXPECT_GE(a->distanceTo(*b), 40 - 1e-9);
    EXPECT_TRUE(a->lastCollision.used);
    EXPECT_TRUE(b->lastCollision.used);
}

TEST(Flat64, ALoneTankCruisesAlongTheRoadUpright) {
    flat64::Flat64Scene scene(1);
    for (int i = 0; i < 900; ++i) scene.step();
    const flat64::Snapshot s = flat64::takeSnapshot(scene);
    EXPECT_TRUE(s.finite);
    EXPECT_EQ(s.onLevel, 1);
    EXPECT_EQ(s.upright, 1);
    // 30 s at about 100 px/s, over three humps.
    EXPECT_GT(s.bodyCentre.x, 2500);
    EXPECT_LT(s.maxStrain, 0.3);
}

TEST(Flat64, TanksQueueAgainstEachOtherWithoutPassingThrough) {
    flat64::Flat64Scene scene(4);
    for (int i = 0; i < 600; ++i) scene.step();
    const flat64::Snapshot s = flat64::takeSnapshot(scene);
    EXPECT_TRUE(s.finite);
    EXPECT_EQ(s.onLevel, 4);
    // Order along the road is kept: no tank drove through the one ahead.
    for (int j = 1; j < 4; ++j) {
        EXPECT_LT(scene.position(j - 1, flat64::kBodyCentre).x,
                  scene.position(j, flat64::kBodyCentre).x);
    }
}

// Every bit of every position and previous position of three tanks after 300 steps, folded
// (FNV-1a). The engine is deterministic, so this only changes when the physics does: when a change
// is meant to alter the physics, update the digest here, on purpose and in the same commit.
TEST(Flat64, DeterminismDigestOfThreeTanks) {
    flat64::Flat64Scene scene(3);
    for (int i = 0; i < 300; ++i) scene.step();
    std::uint64_t h = 1469598103934665603ull;
    const auto fold = [&h](double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 8; ++i) {
            h ^= (bits >> (8 * i)) & 0xFF;
            h *= 1099511628211ull;
        }
    };
    for (const auto& tank : scene.tanks()) {
        for (const auto& c : tank.circles) {
            fold(c->pos->x);
            fold(c->pos->y);
            fold(c->old.x);
            fold(c->old.y);
        }
    }
    EXPECT_EQ(h, 0x1a82b3054e8c1848ull) << std::hex << "digest 0x" << h;
}

}  // namespace
}  // namespace keltoengine

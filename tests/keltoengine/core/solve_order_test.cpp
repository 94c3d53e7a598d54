// The solve phase of a whole world: fixed bodies, inner collisions, reaction modes, the
// once-only contact record, the constraint pass, and scaling of constraint lengths.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "keltoengine/constraints/AngularConstraint.hpp"
#include "keltoengine/constraints/SpringConstraint.hpp"
#include "keltoengine/constraints/StickConstraint.hpp"
#include "keltoengine/core/BusyWorld.hpp"
#include "keltoengine/core/KeltoEngine.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/primitives/Surface.hpp"

namespace keltoengine {
namespace {

std::shared_ptr<MyVector> v(double x, double y) {
    return std::make_shared<MyVector>(x, y);
}

// A physical world with a flat floor at y = 100 from x = -1000 to 1000.
struct Floor {
    KeltoEngine world;
    std::shared_ptr<Surface> floor;
    explicit Floor(int reactionMode = 1) {
        world.setReactionMode(reactionMode);
        floor = world.newSurface(v(-1000, 100), v(1000, 100));
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) world.mainLoop(1);
    }
};

TEST(SolveOrder, FixedParticleHoldsAndWhatHitsItTakesTheWholePush) {
    Floor f;
    auto post = f.world.newCircleParticle(0, 50, 10);
    post->fixed(true);
    auto ball = f.world.newCircleParticle(0, 35, 10);  // overlapping the post by 5
    f.world.setGravity(0, 0);
    f.world.mainLoop(1);
    EXPECT_EQ(*post->pos, MyVector(0, 50));
    EXPECT_NEAR(ball->pos->y, 30, 1e-9);
}

TEST(SolveOrder, InnerCollisionsOffLetsMembersOverlapButNotSinkIntoTheGround) {
    Floor f;
    auto body = f.world.newKeltoObject();
    body->innerCollisions = false;
    auto a = body->newCircleParticle(0, 80, 10);
    auto b = body->newCircleParticle(5, 80, 10);
    f.run(60);
    EXPECT_LT(a->distanceTo(*b), 6);  // still overlapping
    EXPECT_NEAR(a->pos->y, 90, 0.5);  // resting on the floor
    EXPECT_NEAR(b->pos->y, 90, 0.5);
}

TEST(SolveOrder, ReactionModeDecidesTheVelocityResponse) {
    // Dropped onto the floor: position correction alone leaves the ball still moving down in
    // the frame of the contact; the physical response turns its velocity back up.
    for (const int mode : {0, 1}) {
        Floor f(mode);
        auto ball = f.world.newCircleParticle(0, 50, 10);
        for (int i = 0; i < 20 && ball->lastCollision.object == nullptr; ++i) f.world.mainLoop(1);
        ASSERT_EQ(ball->lastCollision.object, f.floor.get()) << "mode " << mode;
        EXPECT_LE(ball->pos->y, 90 + 1e-9);
        const double vy = ball->pos->y - ball->old.y;
        if (mode == 0) {
            EXPECT_GE(vy, 0);
        } else {
            EXPECT_LT(vy, 0);
        }
    }
}

TEST(SolveOrder, ContactRecordIsAnsweredOnce) {
    Floor f;
    auto ball = f.world.newCircleParticle(0, 92, 10);
    f.world.setGravity(0, 0);
    f.world.mainLoop(1);
    EXPECT_TRUE(ball->lastCollision.used);
    EXPECT_EQ(ball->lastCollision.object, f.floor.get());
    // Lifted clear of the floor: no new contact, and the old record is not answered again.
    ball->setPosition(0, 0);
    f.world.mainLoop(1);
    EXPECT_EQ(*ball->pos, MyVector(0, 0));
    EXPECT_TRUE(ball->lastCollision.used);
}

TEST(SolveOrder, ChildAssemblySolvesBeforeTheWorldAndSticksHoldShape) {
    Floor f;
    auto body = f.world.newKeltoObject();
    body->innerCollisions = false;
    auto a = body->newCircleParticle(0, 90, 5);
    auto b = body->newCircleParticle(30, 90, 5);
    body->newStickConstraint(a, b);
    f.run(60);
    EXPECT_NEAR(a->distanceTo(*b), 30, 0.5);
    EXPECT_NEAR(a->pos->y, 95, 0.5);
}

TEST(SolveOrder, ConstraintsAreKeptInRestLengthOrder) {
    KeltoEngine world;
    auto a = world.newCircleParticle(0, 0, 1);
    auto b = world.newCircleParticle(50, 0, 1);
    auto c = world.newCircleParticle(0, 20, 1);
    auto s50 = world.newSpringConstraint(a, b);
    auto range = world.newSpringConstraint(a, c);
    range->setMinMax(5, 40);
    auto s20 = world.newSpringConstraint(a, c);
    ASSERT_EQ(world.constraints.size(), 3u);
    EXPECT_EQ(world.constraints[0], range);
    EXPECT_EQ(world.constraints[1], s20);
    EXPECT_EQ(world.constraints[2], s50);
}

TEST(SolveOrder, BreakingConstraintLeavesThePassSafely) {
    KeltoEngine world;
    world.setGravity(0, 0);
    auto a = world.newCircleParticle(0, 0, 1);
    auto b = world.newCircleParticle(10, 0, 1);
    auto spring = world.newSpringConstraint(a, b, 0.5, 10);
    spring->breakPoint(2);
    world.newSpringConstraint(a, b, 0.5, 10);
    b->setPosition(30, 0);  // stretched far beyond the break point
    spring.reset();
    world.mainLoop(1);
    EXPECT_EQ(world.constraints.size(), 1u);
}

TEST(Scale, UniformScaleScalesLengthsAndRangesFlipMirrorsAngles) {
    KeltoObject a;
    auto p = a.newCircleParticle(0, 0, 1);
    auto q = a.newCircleParticle(30, 0, 1);
    auto r = a.newCircleParticle(0, 30, 1);
    auto stick = a.newStickConstraint(p, q);
    auto range = a.newSpringConstraint(p, r);
    range->setMinMax(10, 40);
    auto joint = a.newAngularConstraint(q, p, r, 90, 180);
    a.scale(2, 2, true, MyVector(0, 0));
    EXPECT_EQ(stick->restLength(), 60);
    EXPECT_EQ(range->min(), 20);
    EXPECT_EQ(range->max(), 80);
    EXPECT_EQ(joint->min(), 180);
    EXPECT_EQ(joint->max(), 270);
    a.scale(2, 1, false, MyVector(0, 0));
    EXPECT_EQ(stick->restLength(), 60);
}

// Replays rely on a step being a pure function of the world: two identical worlds must stay
// identical to the last bit, frame after frame.
TEST(SolveOrder, IdenticalWorldsStayBitIdentical) {
    KeltoEngine first, second;
    buildBusyWorld(first);
    buildBusyWorld(second);
    const auto positions = [](KeltoEngine& w) {
        std::vector<MyVector> out;
        for (const auto& p : w.particles) out.push_back(*p->pos);
        for (const auto& k : w.keltoObjects)
            for (const auto& p : k->particles) out.push_back(*p->pos);
        return out;
    };
    for (int frame = 0; frame < 200; ++frame) {
        first.mainLoop(1);
        second.mainLoop(1);
    }
    const auto a = positions(first);
    const auto b = positions(second);
    ASSERT_EQ(a.size(), b.size());
    int landed = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i], b[i]) << "particle " << i;
        ASSERT_TRUE(std::isfinite(a[i].x) && std::isfinite(a[i].y));
        if (a[i].y > 300) ++landed;  // they started at 100 to 200 and fell onto the ground
    }
    EXPECT_GT(landed, static_cast<int>(a.size()) / 2);
}

}  // namespace
}  // namespace keltoengine

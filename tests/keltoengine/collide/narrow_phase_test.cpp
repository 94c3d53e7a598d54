// The exact pair tests: their position corrections, weights and contact records.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "keltoengine/collisions/DetectionModes.hpp"
#include "keltoengine/collisions/DetectionNarrowPhase.hpp"
#include "keltoengine/collisions/PushLog.hpp"
#include "keltoengine/core/KeltoObject.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/primitives/Surface.hpp"
#include "keltoengine/surfaces/DynamicSurface.hpp"

namespace keltoengine {
namespace {

using NP = DetectionNarrowPhase;

std::shared_ptr<MyVector> at(double x, double y) {
    return std::make_shared<MyVector>(x, y);
}

// Members of an assembly, as the solver sees them (thrust needs no parent, but records and
// dynamic surfaces are set up the way the world sets them up).
struct Fixture {
    KeltoObject assembly;
    std::shared_ptr<CircleParticle> circle(double x, double y, double r, double mass = 1) {
        auto c = assembly.newCircleParticle(x, y, r);
        c->mass(mass);
        return c;
    }
    std::shared_ptr<Surface> ground(double x1, double y1, double x2, double y2, double r = 0) {
        return assembly.newSurface(at(x1, y1), at(x2, y2), r);
    }
};

TEST(CircleCircle, TouchingCirclesDoNotCollideAndOverlappingOnesSplitByMass) {
    struct Case {
        double distance, massA, massB;
        bool fixedB;
        double moveA, moveB;  // along x, a on the right
    };
    const Case cases[] = {
        {10.0, 1, 1, false, 0, 0},        // exactly touching
        {9.9, 1, 1, false, 0.05, -0.05},  // equal masses: half each
        {9.0, 1, 3, false, 0.75, -0.25},  // the lighter one moves more
        {9.0, 1, 1, true, 1.0, 0},        // the fixed one stays, the other takes it all
    };
    for (const Case& c : cases) {
        Fixture f;
        auto a = f.circle(c.distance, 0, 5, c.massA);
        auto b = f.circle(0, 0, 5, c.massB);
        b->fixed(c.fixedB);
        NP::solveParticleParticle(a.get(), b.get());
        EXPECT_NEAR(a->pos->x, c.distance + c.moveA, 1e-12) << c.distance << " " << c.massB;
        EXPECT_NEAR(b->pos->x, c.moveB, 1e-12);
        if (c.distance == 10.0) {
            EXPECT_TRUE(a->lastCollision.used);
            continue;
        }
        // Records: the normal points from the other object towards the owner.
        EXPECT_FALSE(a->lastCollision.used);
        EXPECT_EQ(a->lastCollision.object, b.get());
        EXPECT_EQ(a->lastCollision.normal, MyVector(1, 0));
        EXPECT_NEAR(a->lastCollision.penetration, 10 - c.distance, 1e-12);
        EXPECT_EQ(b->lastCollision.object, a.get());
        EXPECT_EQ(b->lastCollision.normal, MyVector(-1, 0));
    }
}

TEST(CircleCircle, CoincidentCentresAreRecordedWithAZeroNormalAndNoPush) {
    Fixture f;
    auto a = f.circle(3, 4, 5);
    auto b = f.circle(3, 4, 5);
    NP::solveParticleParticle(a.get(), b.get());
    EXPECT_EQ(*a->pos, MyVector(3, 4));
    EXPECT_EQ(a->lastCollision.normal, MyVector(0, 0));
    EXPECT_DOUBLE_EQ(a->lastCollision.penetration, 10);
    EXPECT_FALSE(b->lastCollision.used);
}

TEST(CircleSurface, FixedSurfaceTakesNothingAndEndCapIsRound) {
    Fixture f;
    auto road = f.ground(0, 100, 200, 100, 30);
    // Above the middle, 2 px deep.
    auto middle = f.circle(100, 100 - 30 - 10 + 2, 10);
    NP::solveParticleSurface(middle.get(), road.get());
    EXPECT_NEAR(middle->pos->y, 60, 1e-12);
    EXPECT_EQ(*road->vectorA, MyVector(0, 100));
    EXPECT_EQ(middle->lastCollision.object, road.get());
    EXPECT_EQ(middle->lastCollision.normal, MyVector(0, -1));
    EXPECT_NEAR(middle->lastCollision.penetration, 2, 1e-12);
    EXPECT_EQ(road->lastCollision.object, middle.get());
    EXPECT_EQ(road->lastCollision.normal, MyVector(0, 1));

    // Beyond the right end, on the diagonal: measured to the end point, pushed out along it.
    const double d = 35 / std::sqrt(2.0);
    auto cap = f.circle(200 + d, 100 - d, 10);
    NP::solveParticleSurface(cap.get(), road.get());
    EXPECT_NEAR(cap->pos->x, 200 + 40 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(cap->pos->y, 100 - 40 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(cap->lastCollision.penetration, 5, 1e-9);

    // Beyond the cap's reach: nothing at all.
    auto clear = f.circle(200 + 30, 100 - 30, 10);
    NP::solveParticleSurface(clear.get(), road.get());
    EXPECT_EQ(*clear->pos, MyVector(230, 70));
    EXPECT_TRUE(clear->lastCollision.used);
}

TEST(CircleSurface, MovingDynamicSurfaceSharesByItsMassAtTheContact) {
    Fixture f;
    auto left = f.circle(0, 100, 1, 3);
    auto right = f.circle(100, 100, 1, 3);
    auto plank = f.assembly.newDynamicSurface(left, right, 0);
    auto ball = f.circle(50, 100 - 10 + 4, 10, 1);  // 4 px deep at t = 0.5, surface mass 3
    NP::solveParticleSurface(ball.get(), plank.get());
    // The ball takes 3/4 of the 4 px; the plank 1/4, handed to its ends by the distribution
    // rule (1.5 times at the middle, over each end's inverse mass of 1/3).
    EXPECT_NEAR(ball->pos->y, 94 - 3, 1e-12);
    EXPECT_NEAR(left->pos->y, 100 + 1.0 * 1.5 / 3, 1e-12);
    EXPECT_NEAR(right->pos->y, 100 + 1.0 * 1.5 / 3, 1e-12);
}

TEST(CircleSurface, AnEndParticleNeverMeetsItsOwnSurface) {
    Fixture f;
    auto a = f.circle(0, 0, 10);
    auto b = f.circle(100, 0, 10);
    auto plank = f.assembly.newDynamicSurface(a, b, 5);
    NP::solveParticleSurface(a.get(), plank.get());
    EXPECT_EQ(*a->pos, MyVector(0, 0));
    EXPECT_TRUE(a->lastCollision.used);
}

TEST(CircleSurface, UnfixedPlainSurfaceStillHoldsTheCircleOut) {
    // A plain surface cannot be pushed, so the circle must take the whole correction rather than
    // none of it (its mass on the surface is 0).
    Fixture f;
    auto road = f.ground(0, 100, 200, 100, 0);
    road->fixed(false);
    auto ball = f.circle(100, 92, 10);
    NP::solveParticleSurface(ball.get(), road.get());
    EXPECT_NEAR(ball->pos->y, 90, 1e-12);
}

TEST(SweptTest, FastCircleThatCrossedASurfaceIsPutBackOnItsSide) {
    Fixture f;
    auto road = f.ground(0, 100, 200, 100, 0);
    auto ball = f.circle(100, 50, 5);
    ball->setDetectionMode(DetectionModes::RAYCAST);
    ball->setVelocity(MyVector(10, 100));  // through the road within one step
    f.assembly.integrate(1);
    ASSERT_GT(ball->pos->y, 100);
    NP::solveParticleSurface(ball.get(), road.get());
    // Back above the road, touching it, at the crossing point of its path.
    EXPECT_NEAR(ball->pos->x, 105, 1e-9);
    EXPECT_NEAR(ball->pos->y, 95, 1e-9);
    EXPECT_EQ(ball->lastCollision.object, road.get());
    EXPECT_NEAR(ball->lastCollision.normal.x, 0, 1e-12);
    EXPECT_NEAR(ball->lastCollision.normal.y, -1, 1e-12);
    EXPECT_EQ(ball->lastCollision.penetration, 0);
    EXPECT_NEAR(road->lastCollision.normal.y, 1, 1e-12);

    // The same motion without the swept test ends below the road, where the overlap test finds
    // nothing.
    Fixture g;
    auto road2 = g.ground(0, 100, 200, 100, 0);
    auto ball2 = g.circle(100, 50, 5);
    ball2->setVelocity(MyVector(10, 100));
    g.assembly.integrate(1);
    NP::solveParticleSurface(ball2.get(), road2.get());
    EXPECT_GT(ball2->pos->y, 100);
}

TEST(SurfaceSurface, SharedEndsAndFixedPairsAreNeverTestedAndNothingIsRecorded) {
    Fixture f;
    auto joint = at(100, 0);
    auto p1 = f.circle(0, 12, 1);
    auto p2 = f.circle(100, 30, 1);
    auto plank = f.assembly.newDynamicSurface(p1, p2, 10);
    auto s1 = f.assembly.newSurface(at(0, 0), joint, 10);
    auto s2 = f.assembly.newSurface(joint, at(200, 0), 10);
    s2->fixed(false);
    NP::solveSurfaceSurface(s1.get(), s2.get());                          // share `joint`
    NP::solveSurfaceSurface(s1.get(), f.ground(0, 5, 100, 5, 10).get());  // both fixed
    EXPECT_EQ(*joint, MyVector(100, 0));
    // A moving plank whose end lies 12 px from a fixed one (radii 10 + 10) is pushed out by the
    // whole overlap of 8 at that end; nothing is recorded.
    NP::solveSurfaceSurface(plank.get(), s1.get());
    EXPECT_NEAR(p1->pos->y, 20, 1e-9);
    EXPECT_NEAR(p2->pos->y, 30, 1e-9);
    EXPECT_TRUE(plank->lastCollision.used);
    EXPECT_TRUE(s1->lastCollision.used);
}

TEST(SurfaceSurface, ACrossingEndIsPushedBackWhicheverSurfaceComesFirst) {
    for (bool plankFirst : {true, false}) {
        Fixture f;
        auto road = f.ground(0, 100, 200, 100, 5);
        // A plank whose right end pokes 5 px below the road's line.
        auto a = f.circle(50, 50, 1);
        auto b = f.circle(150, 105, 1);
        auto plank = f.assembly.newDynamicSurface(a, b, 0);
        if (plankFirst) {
            NP::solveSurfaceSurface(plank.get(), road.get());
        } else {
            NP::solveSurfaceSurface(road.get(), plank.get());
        }
        // Out through the road's line and clear of its thickness: 5 back plus the radius 5.
        EXPECT_NEAR(b->pos->y, 95, 1e-9) << plankFirst;
        EXPECT_EQ(*a->pos, MyVector(50, 50));
    }
}

TEST(Containment, WithoutDynamicsOnlyTheInnerCircleMovesAndIsRecorded) {
    Fixture f;
    auto shell = f.circle(0, 0, 50, 1);
    auto inner = f.circle(45, 0, 10, 1);  // 5 px outside
    NP::solveParticleInsideParticle(inner.get(), shell.get(), false);
    EXPECT_NEAR(inner->pos->x, 40, 1e-12);
    EXPECT_EQ(*shell->pos, MyVector(0, 0));
    EXPECT_EQ(inner->lastCollision.object, shell.get());
    EXPECT_EQ(inner->lastCollision.normal, MyVector(-1, 0));
    EXPECT_NEAR(inner->lastCollision.penetration, 5, 1e-12);

    auto inner2 = f.circle(45, 0, 10, 1);
    NP::solveParticleInsideParticle(inner2.get(), shell.get(), true);
    EXPECT_NEAR(inner2->pos->x, 42.5, 1e-12);
    EXPECT_NEAR(shell->pos->x, 2.5, 1e-12);
    EXPECT_TRUE(inner2->lastCollision.used);

    auto stick = f.ground(0, 0, 80, 0, 10);
    NP::solveSurfaceInsideParticle(stick.get(), shell.get());
    EXPECT_NEAR(stick->vectorB->x, 2.5 + 40, 1e-9);
}

// The broad phase trusts a world's stored boxes only as far as the exact tests' pushes say
// (PushLog): every test that moves something logs it, with a reach no shorter than the move, and
// stamps the moved member's assembly (or everything). Each case sets up one contact that moves.
TEST(PushLog, EveryTestThatMovesSomethingLogsHowFarAndWhose) {
    using Call = std::function<void(PushLog*)>;
    struct Case {
        const char* name;
        std::function<Call(Fixture&)> setUp;
    };
    const std::vector<Case> cases = {
        {"circle against circle",
         [](Fixture& f) -> Call {
             auto a = f.circle(9, 0, 5);
             auto b = f.circle(0, 0, 5);
             return [a, b](PushLog* log) { NP::solveParticleParticle(a.get(), b.get(), log); };
         }},
        {"circle against ground",
         [](Fixture& f) -> Call {
             auto c = f.circle(0, -4, 5);
             auto g = f.ground(-20, 0, 20, 0);
             return
                 [c, g](PushLog* log) { NP::solveParticleSurface(c.get(), g.get(), false, log); };
         }},
        {"swept circle through ground",
         [](Fixture& f) -> Call {
             auto c = f.circle(0, 3, 2);
             c->setDetectionMode(DetectionModes::RAYCAST);
             c->old2 = MyVector(0, -10);
             auto g = f.ground(-20, 0, 20, 0);
             return
                 [c, g](PushLog* log) { NP::solveParticleSurface(c.get(), g.get(), false, log); };
         }},
        {"fixed circle against a dynamic surface",
         [](Fixture& f) -> Call {
             auto c = f.circle(0, -4, 5);
             c->fixed(true);
             auto s = f.assembly.newDynamicSurface(f.circle(-20, 0, 1), f.circle(20, 0, 1), 0);
             return
                 [c, s](PushLog* log) { NP::solveParticleSurface(c.get(), s.get(), false, log); };
         }},
        {"dynamic surface against ground",
         [](Fixture& f) -> Call {
             auto s = f.assembly.newDynamicSurface(f.circle(-20, -1, 1), f.circle(20, -1, 1), 2);
             auto g = f.ground(-5, 4, 5, -3);  // across it
             return [s, g](PushLog* log) { NP::solveSurfaceSurface(s.get(), g.get(), false, log); };
         }},
        {"circle kept inside a circle",
         [](Fixture& f) -> Call {
             auto inner = f.circle(8, 0, 5);
             auto shell = f.circle(0, 0, 10);
             return [inner, shell](PushLog* log) {
                 NP::solveParticleInsideParticle(inner.get(), shell.get(), true, log);
             };
         }},
        {"surface kept inside a circle",
         [](Fixture& f) -> Call {
             auto g = f.ground(-20, 0, 5, 0);
             auto shell = f.circle(0, 0, 10);
             return [g, shell](PushLog* log) {
                 NP::solveSurfaceInsideParticle(g.get(), shell.get(), log);
             };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        const Call call = c.setUp(f);
        std::vector<std::pair<const MyVector*, MyVector>> before;
        for (const auto& p : f.assembly.particles) before.push_back({p->pos.get(), *p->pos});
        for (const auto& s : f.assembly.surfaces) {
            before.push_back({s->vectorA.get(), *s->vectorA});
            before.push_back({s->vectorB.get(), *s->vectorB});
        }
        PushLog log;
        call(&log);
        double moved = 0;
        for (const auto& [now, was] : before) {
            moved = std::max(moved, std::hypot(now->x - was.x, now->y - was.y));
        }
        ASSERT_GT(moved, 0);  // the case does push something
        EXPECT_GT(log.count(), 0u);
        EXPECT_GE(log.drift(), moved * (1 - 1e-12));
        EXPECT_GT(log.stampOf(&f.assembly), 0u);
    }
}

}  // namespace
}  // namespace keltoengine

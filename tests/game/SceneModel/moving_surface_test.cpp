// The moving platforms over their cycles, on the runtime's clock, and what unload leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "LevelsFixture.hpp"
#include "game/SceneModel/LevelData.hpp"
#include "game/SceneModel/SurfaceElevator.hpp"
#include "game/SceneModel/SurfaceGyral.hpp"
#include "game/SceneModel/SurfaceMove.hpp"
#include "keltoengine/core/KeltoEngine.hpp"
#include "keltoengine/graphics/SurfaceAttacher.hpp"
#include "keltoengine/materials/MaterialFactory.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/surfaces/DynamicSurface.hpp"
#include "runtime/Context.hpp"
#include "runtime/Sprite.hpp"

namespace levelstest {
namespace {

using rolvanes::game::SurfaceElevator;
using rolvanes::game::SurfaceGyral;
using rolvanes::game::SurfaceMove;

class MovingSurfaceTest : public testing::Test {
  protected:
    // Each platform end is a radius-10 circle made through the world, so it already sits in
    // world->particles when a platform receives it; unload has to take it out again.
    std::shared_ptr<keltoengine::CircleParticle> particle(double x, double y) {
        return world->newCircleParticle(x, y, 10);
    }
    // Frames of 1000/30 ms: one platform step each.
    void frames(int n) { context.advanceFrames(n); }

    // Declared before the world, so the fixture lets go of its world first and the clock that
    // drives the platforms is destroyed last.
    runtime::Context context;
    std::shared_ptr<keltoengine::KeltoEngine> world = std::make_shared<keltoengine::KeltoEngine>();
};

// The platforms take the ordinary road from the registry, as the level model leaves it.
class RegisteredRoad : public testing::Environment {
    // Runs once, before the first test of the program, so every platform built here finds roadKey
    // in the registry. The numbers are friction 0.4, bounce 1 and traction 0.9.
    void SetUp() override {
        keltoengine::MaterialFactory::addMaterial(rolvanes::game::roadKey, 0.4, 1, 0.9, 0x333333);
    }
};
// Initialising this constant registers the environment before main runs the tests. GoogleTest
// takes ownership of the object, so it must not be deleted here.
const auto* const road = testing::AddGlobalTestEnvironment(new RegisteredRoad);

TEST_F(MovingSurfaceTest, TheSurfaceIsStaticRoadBetweenItsTwoParticles) {
    SurfaceMove mover(world, particle(3650, 380), particle(3900, 380), 30, 4, false);
    const auto& ds = mover.surface();
    EXPECT_TRUE(ds->isStatic());
    EXPECT_TRUE(mover.particleA->isStatic());
    EXPECT_TRUE(mover.particleB->isStatic());
    EXPECT_EQ(ds->getMaterial().value_or(""), "普通路面");
    EXPECT_EQ(ds->radius, 30);
    // Compares the pointers, not the coordinates: the surface's end is the particle's own
    // position, so moving the particle moves the surface with it.
    EXPECT_EQ(ds->vectorA, mover.particleA->pos);
}

// At 30 frames a second each leg and each stand lasts 90 frames, so the 360 frames below cover up,
// stand, down, stand exactly once.
TEST_F(MovingSurfaceTest, AnElevatorGoesUpStandsComesBackAndStandsAgain) {
    SurfaceElevator elevator(world, particle(3800, 380), particle(4100, 380), 25, 3, true);
    auto y = [&] { return elevator.particleA->pos->y; };
    // y grows downwards, so the lowest point reached is the largest y and is tracked with max, the
    // highest with min.
    double lowest = y();
    double highest = y();
    int stillFrames = 0;
    int stands = 0;
    bool standing = false;
    for (int frame = 1; frame <= 360; ++frame) {
        const double before = y();
        frames(1);
        EXPECT_EQ(elevator.particleB->pos->y, y());
        const bool still = y() == before;
        stillFrames += still;
        // Counts a stand only on the change from moving to still, so 90 still frames in a row add
        // one.
        if (still && !standing) ++stands;
        standing = still;
        lowest = std::max(lowest, y());
        highest = std::min(highest, y());
        if (frame == 90) {
            EXPECT_DOUBLE_EQ(y(), 380 - 270) << "a first leg of 90 steps up";
        }
    }
    EXPECT_EQ(stands, 2);
    // Two stands of 90 frames; the margin of 2 allows for a frame falling either side of a phase
    // change.
    EXPECT_NEAR(stillFrames, 180, 2);
    EXPECT_DOUBLE_EQ(highest, 110);
    EXPECT_LE(lowest, 380);
    // Back within one step of where it started: the timers decide the last step of a leg.
    EXPECT_NEAR(y(), 380, 3);
    // The previous positions stay put: only the current ones are written.
    EXPECT_EQ(elevator.particleA->old.y, 380);
}

// The start is the middle of the swing: 180 steps of 4 give 3650 + 720 = 4370, then a full leg of
// 360 steps gives 4370 - 1440 = 2930. The margin of 4 is one step.
TEST_F(MovingSurfaceTest, AMoverTurnsFirstAfterSixSecondsThenEveryTwelve) {
    SurfaceMove mover(world, particle(3650, 380), particle(3900, 380), 30, 4, false);
    auto x = [&] { return mover.particleA->pos->x; };
    frames(180);
    EXPECT_NEAR(x(), 4370, 4);
    EXPECT_NEAR(mover.particleB->pos->x, 4620, 4);
    frames(1);
    EXPECT_LT(x(), 4370) << "turned back leftwards";
    // With the single frame above this makes 360, the whole leftward leg; the next frame must
    // already go right.
    frames(359);
    EXPECT_NEAR(x(), 2930, 4);
    frames(1);
    EXPECT_GT(x(), 2930);
    // A translation: the particles carry no speed.
    EXPECT_DOUBLE_EQ(mover.particleA->pos->x - mover.particleA->old.x, 0);
}

// Step n stands at -4 * (n - 1) degrees, since the first step uses the starting angle 0. Step 23
// is at -88 degrees, about (1200.1, 377.0), which is why the quarter turns need a tolerance of 8
// while steps 1, 46 and 91 are exact.
TEST_F(MovingSurfaceTest, ASpokeTurnsClockwiseFromStraightDown) {
    SurfaceGyral spoke(world, particle(1000, 370), particle(1200, 370), 20, 0, 1400, 370, 200, 4,
                       true);
    EXPECT_EQ(spoke.radius2, 0);
    EXPECT_EQ(spoke.particleA->pos->x, 1000) << "unmoved until the first step";
    struct Step {
        int step;
        double x, y, tolerance;
    };
    // -4 degrees per step from 0: straight down at the first step, straight up at the 46th;
    // left and right come within two degrees of a quarter turn.
    const Step steps[] = {{1, 1400, 570, 1e-9},
                          {23, 1200, 370, 8},
                          {46, 1400, 170, 1e-9},
                          {68, 1600, 370, 8},
                          {91, 1400, 570, 1e-9}};
    int done = 0;
    for (const Step& s : steps) {
        // Steps in the table are counted from the start, so only the difference is advanced: 1,
        // 22, 23, 22, 23 frames. Rows must stay in ascending order.
        frames(s.step - done);
        done = s.step;
        EXPECT_NEAR(spoke.particleA->pos->x, s.x, s.tolerance) << s.step;
        EXPECT_NEAR(spoke.particleA->pos->y, s.y, s.tolerance) << s.step;
        // The inner radius is 0, so the second particle sits on the hub at every angle.
        EXPECT_NEAR(spoke.particleB->pos->x, 1400, 1e-9);
        EXPECT_NEAR(spoke.particleB->pos->y, 370, 1e-9);
    }
}

TEST_F(MovingSurfaceTest, UnloadLeavesNothingInTheWorldAndNoTimerFiring) {
    auto clip = std::make_shared<runtime::Sprite>();
    SurfaceElevator elevator(world, particle(9200, 130), particle(9400, 130), 25, 3, false);
    SurfaceMove mover(world, particle(3360, 300), particle(3650, 300), 30, 4, true);
    SurfaceGyral spoke(world, particle(1000, 370), particle(1200, 370), 20, 0, 1400, 370, 200, 4,
                       true);
    elevator.Attacher(clip);
    frames(5);
    // The frames only run the platforms' timers; the clip is placed by the world's own step, which
    // is made by hand here.
    world->mainLoop(1);
    EXPECT_EQ(clip->x, elevator.particleA->pos->x);
    EXPECT_EQ(clip->y, elevator.particleA->pos->y) << "the clip sits at the first end";
    EXPECT_EQ(world->displayAttachers.size(), 1u);

    // Held past unload so that the position can still be read once the world has dropped the
    // particle.
    auto a = elevator.particleA;
    auto surface = elevator.surface();
    const double y = a->pos->y;
    elevator.unload();
    mover.unload();
    spoke.unload();
    EXPECT_TRUE(world->particles.empty());
    EXPECT_TRUE(world->surfaces.empty());
    EXPECT_TRUE(world->displayAttachers.empty());
    EXPECT_FALSE(elevator.stepTimer().running());
    EXPECT_FALSE(elevator.phaseTimer().running());
    EXPECT_FALSE(mover.stepTimer().running());
    EXPECT_FALSE(spoke.stepTimer().running());
    // Longer than two 90-frame phases, so a step or phase timer left running would have moved the
    // particle by now.
    frames(200);
    EXPECT_EQ(a->pos->y, y);
    // A second unload, and one of a platform that never got a clip, are harmless.
    elevator.unload();
    SurfaceMove bare(world, particle(0, 0), particle(100, 0), 30, 4, true);
    bare.unload();
    EXPECT_TRUE(world->particles.empty());
}

}  // namespace
}  // namespace levelstest

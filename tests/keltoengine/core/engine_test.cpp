/*
 * Runs whole worlds frame by frame and checks what reaches the particles: gravity, thrusts,
 * bounds, activity flags, the step timer and outline drawing. Positions are compared exactly where
 * the arithmetic works out in whole numbers. Time and drawing are replaced by two doubles: a clock
 * moved by hand, which keeps the engine's tick callback and calls it on request, and a drawing
 * context that counts calls. Both are shared with the engine, so a test can change or read them
 * between frames.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "keltoengine/core/KeltoEngine.hpp"
#include "keltoengine/graphics/DrawingContext.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/particles/GuideParticle.hpp"

namespace keltoengine {
namespace {

constexpr double eps = 1e-9;

// A clock the test advances by hand; its timer fires when the test says so.
class ManualClock : public EngineClock {
  public:
    // Read as milliseconds: the frame rate test turns a gap of 20 into 50 frames per second.
    std::int64_t now = 0;
    double period = 0;
    std::function<void()> tick;
    bool running = false;

    std::int64_t getTimer() override { return now; }
    void startTimer(double periodMs, std::function<void()> onTick) override {
        period = periodMs;
        tick = std::move(onTick);
        running = true;
    }
    void stopTimer() override { running = false; }
    // Fires nothing once the timer is stopped, although the callback is still stored, so a stopped
    // engine cannot be stepped through this clock.
    void fire() {
        if (running) tick();
    }
};

// Counts only calls that put something visible down, a line segment or a circle. Moving the pen or
// setting a style leaves strokes unchanged, so a stroke count of zero means nothing was drawn.
class CountingContext : public DrawingContext {
  public:
    int clears = 0;
    int strokes = 0;
    void lineStyle(double, int, double) override {}
    void moveTo(double, double) override {}
    void lineTo(double, double) override { ++strokes; }
    void drawCircle(double, double, double) override { ++strokes; }
    void clear() override { ++clears; }
};

TEST(World, InitialState) {
    KeltoEngine world;
    ASSERT_EQ(world.thrusts.size(), 1u);
    // Compares pointers: the list holds the gravity vector itself, not an equal copy.
    EXPECT_EQ(world.thrusts.front(), world.gravity);
    EXPECT_EQ(*world.gravity, MyVector(0, 1));
    EXPECT_EQ(world.getIterations(), 3);
    ASSERT_TRUE(world.getBounds());
    EXPECT_EQ(world.getBounds()->maxX, 700);
    EXPECT_FALSE(world.boundsCollisions);
    EXPECT_EQ(world.getReactionMode(), 0);
}

TEST(World, FreeFallCoversTriangularNumbers) {
    KeltoEngine world;
    auto p = world.newCircleParticle(100, 0, 5);
    for (int n = 1; n <= 20; ++n) {
        world.mainLoop(1);
        // Gravity adds 1 to the speed in each frame, so the frames move the particle by 1, 2, 3
        // and so on: y is 1, 3, 6, and 210 after frame 20.
        EXPECT_EQ(p->pos->y, n * (n + 1) / 2.0) << "after frame " << n;
    }
}

TEST(World, GravityReachesChildAssembliesButNotStaticOnes) {
    KeltoEngine world;
    auto tank = world.newKeltoObject();
    auto wheel = tank->newCircleParticle(0, 0, 5);
    auto rock = world.newKeltoObject();
    auto stone = rock->newCircleParticle(50, 0, 5);
    rock->makeStatic();
    world.mainLoop(1);
    world.mainLoop(1);
    EXPECT_EQ(wheel->pos->y, 3);
    EXPECT_EQ(stone->pos->y, 0);
}

TEST(World, HopIsTwoThrustsThenCarriesOn) {
    KeltoEngine world;
    auto tank = world.newKeltoObject();
    auto a = tank->newCircleParticle(0, 100, 5);
    auto b = tank->newCircleParticle(20, 100, 5);
    tank->thrust(0, -9);
    tank->thrust(0, -9);
    // A thrust moves the position at once and leaves the old position behind, so two of them give
    // 100 - 18 = 82 and a speed of -18. The next frame adds gravity and moves by -17, to 65.
    EXPECT_EQ(a->pos->y, 82);
    world.mainLoop(1);
    EXPECT_EQ(b->pos->y, 82 - 17);
}

TEST(World, SetGravityWritesTheSharedVectorInPlace) {
    KeltoEngine world;
    auto p = world.newCircleParticle(0, 0, 5);
    // Copies the pointer, not the vector, so the checks below prove that setGravity kept the same
    // object. Replacing it would leave the old vector in the thrusts list still pulling.
    const auto before = world.gravity;
    world.mainLoop(1);
    world.mainLoop(1);  // speed 2
    world.setGravity(0, 0);
    EXPECT_EQ(world.gravity, before);
    EXPECT_EQ(world.thrusts.front(), before);
    world.mainLoop(1);
    world.mainLoop(1);
    // Two frames of gravity reach 3 with speed 2. Without gravity the speed stays, and two more
    // frames add 2 each, giving 7.
    EXPECT_EQ(p->pos->y, 3 + 2 + 2);
}

TEST(World, AxisAlignedAssemblyGetsForcesOnceForAll) {
    KeltoEngine world;
    world.setGravity(0, 0);
    auto body = world.newKeltoObject();
    body->axisAligned = true;
    auto a = body->newCircleParticle(0, 0, 1);
    auto b = body->newCircleParticle(10, 0, 1);
    a->applyForce(MyVector(1, 0));
    EXPECT_EQ(a->accel, MyVector(1, 0));
    EXPECT_EQ(b->accel, MyVector(1, 0));
}

TEST(World, GuidesCoastAndIgnoreForces) {
    KeltoEngine world;
    auto g = world.newGuideParticle(0, 0);
    g->applyForce(MyVector(5, 5));
    world.mainLoop(1);
    EXPECT_EQ(*g->pos, MyVector(0, 0));
    g->thrust(2, 0);
    world.mainLoop(1);
    // The thrust moves the guide by 2 at once, and the frame repeats that displacement, giving 4.
    // World gravity adds nothing to y.
    EXPECT_EQ(*g->pos, MyVector(4, 0));
}

TEST(World, BoundsPassHoldsMembersWhenSwitchedOn) {
    KeltoEngine world;
    auto p = world.newCircleParticle(100, 495, 20);
    world.mainLoop(1);
    // One frame of gravity takes y from 495 to 496, and nothing pulls it back while
    // boundsCollisions is off. Once it is on, the centre is held at 480, one radius of 20 above
    // the lower edge at 500.
    EXPECT_GT(p->pos->y, 480);
    world.boundsCollisions = true;
    world.mainLoop(1);
    EXPECT_EQ(p->pos->y, 480);
}

TEST(World, InactiveAssemblyNeitherIntegratesNorSolves) {
    KeltoEngine world;
    auto group = world.newKeltoObject();
    auto p = group->newCircleParticle(0, 0, 1);
    group->active = false;
    world.mainLoop(1);
    EXPECT_EQ(p->pos->y, 0);
}

TEST(RealFps, MeasuresTheIntervalBetweenFrames) {
    auto clock = std::make_shared<ManualClock>();
    KeltoEngine world(clock);
    EXPECT_EQ(world.getRealFPS(), 0);
    clock->now = 1000;
    world.mainLoop(1);
    clock->now = 1020;
    world.mainLoop(1);
    // 1000 / (1020 - 1000) = 50. The rate comes from the last two frames alone, so a further frame
    // at the same clock reading reports 0 instead of dividing by zero.
    EXPECT_NEAR(world.getRealFPS(), 50, eps);
    world.mainLoop(1);  // no time passed: nothing to measure
    EXPECT_EQ(world.getRealFPS(), 0);
}

TEST(StepTimer, TicksStepWithTheStepLengthAndStops) {
    auto clock = std::make_shared<ManualClock>();
    KeltoEngine world(clock);
    auto p = world.newCircleParticle(0, 0, 1);
    // The sign of the rate is dropped: -60 gives a period of 1000 / 60 ms and a step length of 1 /
    // 60. One tick from rest then moves the particle by gravity times the step, also 1 / 60.
    world.startEngine(-60);
    EXPECT_TRUE(clock->running);
    EXPECT_NEAR(clock->period, 1000.0 / 60, 1e-9);
    EXPECT_NEAR(world.getStepLength(), 1.0 / 60, eps);
    clock->fire();
    EXPECT_NEAR(p->pos->y, 1.0 / 60, eps);
    // A rate change on a running engine has to start the timer again, since the clock takes its
    // period only in startTimer.
    world.setFPS(30);
    EXPECT_NEAR(clock->period, 1000.0 / 30, 1e-9);
    world.stopEngine();
    EXPECT_FALSE(clock->running);
    world.startEngine();
    world.dispose();  // a disposed world's timer never fires again
    EXPECT_FALSE(clock->running);
}

TEST(StepTimer, SteadyClockPumpsDueTicks) {
    SteadyEngineClock clock;
    int ticks = 0;
    clock.startTimer(0, [&] { ++ticks; });
    EXPECT_GE(clock.pump(), 1);
    // Starting again replaces the first timer. With a period of 0 that one was due at every pump,
    // so the 0 returned below shows it is gone; the new one is due only after 1e9 ms, about eleven
    // days.
    clock.startTimer(1e9, [&] { ++ticks; });
    const int before = ticks;
    EXPECT_EQ(clock.pump(), 0);
    clock.stopTimer();
    EXPECT_EQ(clock.pump(), 0);
    EXPECT_EQ(ticks, before);
}

TEST(Outline, DrawsOnlyWithARenderTarget) {
    KeltoEngine world;
    world.newCircleParticle(10, 10, 5);
    CountingContext passed;
    // Passing a context is not enough: until a render target is set and rendering switched on,
    // renderAll draws nothing. Afterwards the same call draws into the context it is given, not
    // only into the target.
    world.renderAll(&passed);
    EXPECT_EQ(passed.strokes, 0);

    auto target = std::make_shared<CountingContext>();
    world.setRenderGraphics(target);
    world.setRender(true);
    world.mainLoop(1);
    EXPECT_EQ(target->clears, 1);
    EXPECT_GT(target->strokes, 0);
    world.renderAll(&passed);
    EXPECT_GT(passed.strokes, 0);
}

}  // namespace
}  // namespace keltoengine

// The per-frame check (on its back against something, the fall, the level end), health and
// "dead", and pausing.
#include <cmath>

#include "TankFixture.hpp"
#include "game/GameEvents.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/particles/WheelParticle.hpp"
#include "keltoengine/primitives/Surface.hpp"
#include "runtime/DisplayObjectContainer.hpp"
#include "runtime/Keyboard.hpp"

namespace tanktest {
namespace {

namespace Keyboard = runtime::Keyboard;
namespace ev = rolvanes::game::GameEvent;
using Events = std::vector<std::string>;

constexpr int SETTLE = 60;

// A frozen tank resting on the road, with three things of the world (a loose assembly, a
// surface, a particle) whose boxes cover both body points; the road itself is well below them.
class UpsideDown : public TankTest {
  protected:
    UpsideDown() {
        frames(SETTLE);
        ground.stepping = false;
        auto& rear = *tank.BodyRear()->pos;
        auto& front = *tank.BodyFront()->pos;
        const double mx = (rear.x + front.x) / 2, my = (rear.y + front.y) / 2;
        auto loose = world().newKeltoObject();
        loose->newCircleParticle(mx, my, 80)->updateBoundingBox();
        loose->updateBoundingBox();
        world().newSurface(std::make_shared<keltoengine::MyVector>(rear.x - 20, rear.y),
                           std::make_shared<keltoengine::MyVector>(front.x + 20, front.y), 5);
        world().newCircleParticle(mx, my, 80)->updateBoundingBox();
        tank.BodyRear()->updateBoundingBox();
        tank.BodyFront()->updateBoundingBox();
        events.clear();
    }
    void lieAt(double rotation) {
        tank.BodyClip()->rotation = rotation;
        frames();
    }
};

TEST_F(UpsideDown, EachTouchingPairCostsTwoAFrameBeyondAHundredDegrees) {
    struct Case {
        double rotation;
        int pairs;
    };
    for (const Case c :
         {Case{150, 6}, Case{-100.5, 6}, Case{100, 0}, Case{-100, 0}, Case{90, 0}, Case{180, 6}}) {
        SCOPED_TRACE(c.rotation);
        const int before = tank.Health();
        events.clear();
        lieAt(c.rotation);
        EXPECT_EQ(tank.Health(), before - 2 * c.pairs);
        EXPECT_EQ(count(ev::maring), c.pairs);
    }
    EXPECT_EQ(count(ev::dead), 0);
}

TEST_F(UpsideDown, HealthOneDiesOnceAndBreakingApartInTheMiddleIsSafe) {
    tank.Health(1);
    int deaths = 0;
    // As Main does: break the tank apart from inside the "dead" dispatch.
    tank.addEventListener(ev::dead, {this, 99}, [&](runtime::Event&) {
        ++deaths;
        tank.Mar();
    });
    lieAt(150);
    EXPECT_EQ(tank.Health(), -1);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(count(ev::maring), 6) << "the frame's remaining pairs still report";
    EXPECT_TRUE(tank.isMar);
    lieAt(150);
    EXPECT_EQ(count(ev::maring), 6) << "the check is off once broken";
    tank.Health(50);
    EXPECT_EQ(tank.Health(), -1) << "a dead tank's health stays until the next Create";
    EXPECT_EQ(deaths, 1);
}

TEST_F(UpsideDown, DestroyedFromInsideTheCheckStopsIt) {
    tank.addEventListener(ev::maring, {this, 99}, [&](runtime::Event&) { tank.Destroy(); });
    lieAt(150);
    EXPECT_EQ(count(ev::maring), 1);
    EXPECT_FALSE(tank.assembly());
}

// The whole road: a tank dropped on its back lies on its body points and turret, and the road's
// boxes touch the body points' boxes, so it wears down and dies once.
TEST_F(TankTest, ATankDroppedOnItsBackOnTheRoadWearsDownAndDiesOnce) {
    tank.assembly()->rotateAll(180);
    for (const auto& p : tank.assembly()->particles) p->old = *p->pos;  // no speed from turning
    frames(15);
    EXPECT_EQ(tank.Health(), 100) << "nothing touched yet";
    frames(105);
    EXPECT_GT(std::fabs(tank.BodyClip()->rotation), 170) << "it stays on its back";
    EXPECT_LE(tank.Health(), 0);
    EXPECT_EQ(count(ev::dead), 1);
    EXPECT_GE(count(ev::maring), 50);
}

TEST_F(TankTest, HealthSettingAndDeadOncePerLife) {
    tank.Health(30);
    EXPECT_EQ(tank.Health(), 30);
    tank.Health(0);
    tank.Health(-5);
    tank.Health(20);
    EXPECT_EQ(tank.Health(), 0);
    EXPECT_EQ(count(ev::dead), 1);
    tank.Destroy();
    tank.Create(120, 80);
    EXPECT_EQ(tank.Health(), 100);
    tank.Health(-3);
    EXPECT_EQ(count(ev::dead), 2);
}

// The body clip is placed by hand in a frozen world; each case is a fresh life.
TEST_F(TankTest, FallAndLevelEndLimits) {
    struct Case {
        double x, y;
        int level;
        Events expected;
    };
    const Case cases[] = {
        {500, 500, 0, {}},
        {500, 500.01, 0, {ev::dropCliff}},
        {12800.5, 480.5, 11, {ev::winner, ev::overpass}},
        {12800.5, 480.5, 3, {ev::overpass}},
        {12800, 480.5, 3, {}},
        {12800.5, 480, 3, {}},
        {12800.5, 500.5, 3, {ev::dropCliff, ev::overpass}},
        {12800.5, 500.5, 11, {ev::dropCliff, ev::winner, ev::overpass}},
    };
    ground.stepping = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " on level " << c.level);
        tank.Destroy();
        tank.Create(120, 80);
        gameBase.PassNumber(c.level);
        tank.BodyClip()->x = c.x;
        tank.BodyClip()->y = c.y;
        events.clear();
        frames();
        EXPECT_EQ(events, c.expected);
        frames(3);
        EXPECT_EQ(events, c.expected) << "once per life";
    }
}

TEST_F(TankTest, PassingTheLevelLeavesTheTankDrivable) {
    frames(SETTLE);
    ground.stepping = false;
    tank.BodyClip()->x = 12801;
    tank.BodyClip()->y = 481;
    frames();
    ASSERT_EQ(count(ev::overpass), 1);
    press(Keyboard::UP);
    frames();
    EXPECT_EQ(count(ev::startup), 1);
    EXPECT_GT(tank.Wheels()[0]->rim->angAccel, 0);
}

TEST_F(TankTest, FallenTankIgnoresDriveAndTiltButMayHop) {
    frames(SETTLE);
    ground.stepping = false;
    tank.BodyClip()->y = 501;
    frames();
    ASSERT_EQ(count(ev::dropCliff), 1);
    const double y = centre().pos->y;
    press(Keyboard::UP);
    press(Keyboard::SPACE);
    frames();
    EXPECT_EQ(count(ev::startup), 0);
    EXPECT_NEAR(centre().pos->y, y - 18, 1e-9);
}

// While paused: all ten particles stay put, the check is off, the keys do nothing, and the
// release of a drive key still stops the engine loop.
TEST_F(TankTest, PauseFreezesTheTankAndTheReleaseStillStopsTheEngine) {
    frames(SETTLE);
    press(Keyboard::UP);
    frames(20);
    ASSERT_TRUE(engineLoopPlaying());
    tank.Pause();
    EXPECT_TRUE(tank.IsPause());
    const auto& parts = tank.assembly()->particles;
    std::vector<keltoengine::MyVector> before;
    for (const auto& p : parts) before.push_back(*p->pos);
    std::vector<double> drive;
    for (const auto& wheel : tank.Wheels()) drive.push_back(wheel->rim->angAccel);
    press(Keyboard::SPACE);
    press(Keyboard::LEFT);
    frames(30);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(parts[i]->fixed());
        EXPECT_EQ(*parts[i]->pos, before[i]);
    }
    for (std::size_t i = 0; i < drive.size(); ++i) {
        EXPECT_EQ(tank.Wheels()[i]->rim->angAccel, drive[i]) << "no drive while paused";
    }
    release(Keyboard::UP);
    frames();
    EXPECT_FALSE(engineLoopPlaying());

    // Moved below the fall line while paused: reported only once the pause ends.
    tank.assembly()->move(0, 400);
    frames(3);
    EXPECT_EQ(count(ev::dropCliff), 0);
    tank.CancelPause();
    for (const auto& p : parts) EXPECT_FALSE(p->fixed());
    const double pausedAt = centre().pos->y;
    frames();
    EXPECT_EQ(count(ev::dropCliff), 1);
    frames(2);
    EXPECT_GT(centre().pos->y, pausedAt + 2) << "free again: falling";
}

TEST_F(TankTest, DestroyEventStopsControlsAndChecksButKeepsTheTankInTheWorld) {
    frames(SETTLE);
    press(Keyboard::UP);
    frames(5);
    tank.DestroyEvent();
    ground.stepping = false;
    const double y = centre().pos->y;
    press(Keyboard::SPACE);
    tank.BodyClip()->y = 600;
    frames();
    EXPECT_EQ(centre().pos->y, y);
    EXPECT_EQ(count(ev::dropCliff), 0);
    EXPECT_EQ(tank.assembly()->constraints.size(), 78u);
    release(Keyboard::UP);
    frames();
    EXPECT_FALSE(engineLoopPlaying()) << "the release is still heard";
}

}  // namespace
}  // namespace tanktest

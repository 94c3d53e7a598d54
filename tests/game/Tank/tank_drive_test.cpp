// Driving on the flat road, the hop and the tilt push.
#include <cmath>

#include "TankFixture.hpp"
#include "game/GameEvents.hpp"
#include "keltoengine/particles/WheelParticle.hpp"
#include "keltoengine/primitives/Constraint.hpp"
#include "runtime/DisplayObjectContainer.hpp"
#include "runtime/Keyboard.hpp"

namespace tanktest {
namespace {

namespace Keyboard = runtime::Keyboard;
namespace ev = rolvanes::game::GameEvent;

constexpr int SETTLE = 60;  // two seconds: dropped from y 80, resting on the road

// Upright: the turret above the body centre and the body not tilted by more than `degrees`.
void expectUpright(rolvanes::game::Tank& tank, double degrees) {
    EXPECT_LT(tank.head->pos->y, tank.BodyCentre()->pos->y);
    EXPECT_LT(std::fabs(tank.BodyClip()->rotation), degrees);
}

TEST_F(TankTest, SettlesOnTheRoadLevelAndComesToRest) {
    frames(SETTLE);
    expectUpright(tank, 3);
    for (const auto& wheel : tank.Wheels()) {
        EXPECT_NEAR(wheel->pos->y + wheel->radius, ROAD_TOP, 2);
    }
    // The landing sets the wheels turning a little; rolling dies away without a drive.
    frames(180);
    EXPECT_LT(std::fabs(centre().pos->x - centre().old.x), 0.05);
    EXPECT_NEAR(centre().pos->x, 122.05, 40);
    expectUpright(tank, 3);
    EXPECT_TRUE(events.empty());
}

// Holding a drive key moves the tank at a steady pace on its wheels: no flip, no bounce, no
// blow-up, the springs near their rest lengths.
TEST_F(TankTest, HoldingUpDrivesRightAtASteadyPaceAndDownDrivesLeft) {
    frames(SETTLE);
    const double start = centre().pos->x;
    press(Keyboard::UP);
    frames(60);
    const double afterTwoSeconds = centre().pos->x;
    frames(60);
    const double afterFourSeconds = centre().pos->x;
    release(Keyboard::UP);
    frames();
    const double ran = afterFourSeconds - afterTwoSeconds;
    EXPECT_GT(afterTwoSeconds - start, 50);
    EXPECT_GT(ran, 100) << "the tank must make headway";
    EXPECT_LT(ran, 2000) << "and not run away";
    expectUpright(tank, 20);
    for (const auto& wheel : tank.Wheels()) {
        EXPECT_LT(wheel->pos->y + wheel->radius, ROAD_TOP + 3) << "wheels stay on the road";
        EXPECT_GT(wheel->pos->y + wheel->radius, ROAD_TOP - 30);
    }
    for (const auto& c : tank.assembly()->constraints) {
        if (!(c->restLength() > 0)) continue;
        const double length = c->getParticle(0)->distanceTo(*c->getParticle(1));
        EXPECT_LT(std::fabs(length - c->restLength()) / c->restLength(), 0.3);
    }

    frames(SETTLE);
    const double stopped = centre().pos->x;
    press(Keyboard::DOWN);
    frames(120);
    release(Keyboard::DOWN);
    EXPECT_LT(centre().pos->x, stopped - 100);
    expectUpright(tank, 20);
}

TEST_F(TankTest, UpWinsOverDownWhenBothAreHeld) {
    frames(SETTLE);
    const double start = centre().pos->x;
    press(Keyboard::DOWN);
    press(Keyboard::UP);
    frames(90);
    EXPECT_GT(centre().pos->x, start + 50);
}

// One "startup" per life, the engine loop started once while driving and stopped at the release.
TEST_F(TankTest, DrivingStartsTheEngineLoopOnceAndTheReleaseStopsIt) {
    frames(SETTLE);
    press(Keyboard::UP);
    frames(30);
    EXPECT_EQ(count(ev::startup), 1);
    EXPECT_TRUE(tank.IsStartup());
    EXPECT_EQ(engineLoopsStarted(), 1);
    EXPECT_TRUE(engineLoopPlaying());
    release(Keyboard::UP);
    frames();
    EXPECT_FALSE(engineLoopPlaying());
    EXPECT_FALSE(tank.IsDrive());

    press(Keyboard::DOWN);
    frames(5);
    release(Keyboard::DOWN);
    frames();
    EXPECT_EQ(count(ev::startup), 1) << "once per life";
    EXPECT_EQ(engineLoopsStarted(), 2);
    EXPECT_FALSE(engineLoopPlaying());

    tank.Destroy();
    tank.Create(120, 80);
    press(Keyboard::UP);
    frames();
    EXPECT_EQ(count(ev::startup), 2) << "a new life starts up again";
}

// The engine loop's volume and pitch follow the wheels: near idle as it starts, flat out once
// the tank is under way, and smoothly between (no jump of more than a quarter of the range).
TEST_F(TankTest, TheEngineSoundFollowsTheWheelsFromIdleToFullDrive) {
    frames(SETTLE);
    press(Keyboard::UP);
    frames();
    auto* audio = ctx.recordingAudio();
    auto engine = [&] {
        int voice = 0;
        for (const auto& r : audio->records())
            if (r.symbol == "EngineSound" && r.kind == runtime::AudioRecord::Kind::Play)
                voice = r.voice;
        return audio->voiceTransform(voice);
    };
    const runtime::SoundTransform first = engine();
    EXPECT_LT(first.pitch, 1.0);
    EXPECT_LT(first.volume, 0.7);
    double last = first.pitch;
    for (int f = 0; f < 45; ++f) {
        frames();
        EXPECT_LT(std::fabs(engine().pitch - last), 0.65 / 4) << f;
        last = engine().pitch;
    }
    EXPECT_GT(engine().pitch, 1.3);
    EXPECT_GT(engine().volume, 0.9);
}

TEST_F(TankTest, ReleasingAnotherKeyWhileDrivingStopsTheSoundUntilTheNextKeyDown) {
    frames(SETTLE);
    press(Keyboard::UP);
    press(Keyboard::LEFT);
    frames(3);
    release(Keyboard::LEFT);
    ctx.advanceFrame();  // the release stops it, that frame's "KeyDown" starts it again
    EXPECT_EQ(engineLoopsStarted(), 2);
    EXPECT_TRUE(engineLoopPlaying());
}

// A repeated space hops once per second at most. The world is frozen, so the only thing that
// moves a particle is a hop: every particle 18 units up at once.
TEST_F(TankTest, SpaceHopsEighteenUpOncePerSecond) {
    frames(SETTLE);
    ground.stepping = false;
    const auto& parts = tank.assembly()->particles;
    std::vector<int> hopFrames;
    for (int f = 0; f < 90; ++f) {
        std::vector<double> before;
        for (const auto& p : parts) before.push_back(p->pos->y);
        press(Keyboard::SPACE);
        release(Keyboard::SPACE);
        frames();
        if (parts[0]->pos->y == before[0]) continue;
        hopFrames.push_back(f);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_NEAR(parts[i]->pos->y, before[i] - 18, 1e-9);
        }
    }
    // 30 frames are exactly 1000 ms, which is not more than the wait: the 31st frame hops.
    EXPECT_EQ(hopFrames, (std::vector<int>{0, 31, 62}));
}

TEST_F(TankTest, HopsInTheAirToo) {
    frames(SETTLE);
    const double resting = centre().pos->y;
    press(Keyboard::SPACE);
    release(Keyboard::SPACE);
    frames(31);
    EXPECT_LT(centre().pos->y, resting - 20) << "still in the air";
    const double falling = centre().pos->y - centre().old.y;
    press(Keyboard::SPACE);
    frames();
    EXPECT_NEAR(centre().pos->y - centre().old.y, falling - 18 + 1, 0.5);
}

// Left lifts the nose: the rear wheel is pushed down and the front wheel up; right the reverse.
// Nothing beyond body x 10000.
TEST_F(TankTest, TiltPushesTheEndWheelsOppositeWaysButNotBeyondX10000) {
    struct Case {
        int key;
        double bodyX;
        int rearSign;  // sign of the rear wheel's vertical push; 0: no push
    };
    const Case cases[] = {
        {Keyboard::LEFT, 500, +1},    {Keyboard::RIGHT, 500, -1},    {Keyboard::LEFT, 10000, +1},
        {Keyboard::LEFT, 10000.5, 0}, {Keyboard::RIGHT, 10000.5, 0},
    };
    frames(SETTLE);
    ground.stepping = false;  // keeps the body clip where the case puts it
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " at " << c.bodyX);
        auto& rear = *tank.Wheels().front();
        auto& front = *tank.Wheels().back();
        rear.accel = front.accel = {0, 0};
        tank.BodyClip()->x = c.bodyX;
        press(c.key);
        frames(3);
        release(c.key);
        frames();
        if (c.rearSign == 0) {
            EXPECT_EQ(rear.accel, keltoengine::MyVector(0, 0));
            EXPECT_EQ(front.accel, keltoengine::MyVector(0, 0));
        } else {
            EXPECT_EQ(rear.accel.y > 0 ? 1 : -1, c.rearSign);
            EXPECT_EQ(front.accel.y > 0 ? 1 : -1, -c.rearSign);
        }
    }
}

// The press and that frame's repeat share one millisecond: one push per frame, not two.
TEST_F(TankTest, TiltPushesOncePerFrame) {
    frames(SETTLE);
    ground.stepping = false;
    auto& rear = *tank.Wheels().front();
    rear.accel = {0, 0};
    press(Keyboard::LEFT);
    frames();
    const keltoengine::MyVector one = rear.accel;
    frames();
    EXPECT_NEAR(rear.accel.y, 2 * one.y, 1e-12);
    EXPECT_NEAR(rear.accel.x, 2 * one.x, 1e-12);
}

TEST_F(TankTest, NoKeyMovesThePiecesAfterMarButTheReleaseStillStopsTheEngine) {
    frames(SETTLE);
    press(Keyboard::UP);
    frames(5);
    tank.Mar();
    EXPECT_TRUE(tank.isMar);
    EXPECT_TRUE(tank.assembly()->constraints.empty());
    EXPECT_TRUE(tank.assembly()->innerCollisions);
    ASSERT_EQ(tank.assembly()->particles.size(), 10u) << "the pieces stay in the world";

    ground.stepping = false;  // nothing but the keys could move them now
    std::vector<keltoengine::MyVector> before, pushes;
    for (const auto& p : tank.assembly()->particles) {
        before.push_back(*p->pos);
        pushes.push_back(p->accel);
    }
    std::vector<double> drive;  // what the last held frame before Mar left on the rims
    for (const auto& wheel : tank.Wheels()) drive.push_back(wheel->rim->angAccel);
    press(Keyboard::SPACE);
    press(Keyboard::LEFT);
    frames(3);
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(*tank.assembly()->particles[i]->pos, before[i]);
        EXPECT_EQ(tank.assembly()->particles[i]->accel, pushes[i]);
    }
    for (std::size_t i = 0; i < drive.size(); ++i) {
        EXPECT_EQ(tank.Wheels()[i]->rim->angAccel, drive[i]);
    }
    EXPECT_TRUE(engineLoopPlaying());
    release(Keyboard::UP);
    frames();
    EXPECT_FALSE(engineLoopPlaying());

    // The pieces fall apart and, colliding with each other now, lie side by side.
    ground.stepping = true;
    frames(90);
    const auto& parts = tank.assembly()->particles;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            EXPECT_GE(parts[i]->distanceTo(*parts[j]), parts[i]->radius + parts[j]->radius - 2)
                << i << " and " << j << " overlap";
        }
    }
}

}  // namespace
}  // namespace tanktest

// The tank as Create builds it, and as Destroy leaves the world and the layer.
#include <algorithm>
#include <cmath>

#include "TankFixture.hpp"
#include "keltoengine/constraints/SpringConstraint.hpp"
#include "keltoengine/particles/WheelParticle.hpp"
#include "runtime/DisplayObjectContainer.hpp"
#include "runtime/Keyboard.hpp"

namespace tanktest {
namespace {

using keltoengine::CircleParticle;
using rolvanes::game::Tank;

TEST_F(TankTest, TenParticlesInTableOrderWithTheirMassesFrictionAndBounce) {
    // The tank's model, wheels rear to front, then rear, centre and front body points and turret.
    struct Expected {
        bool wheel;
        double x, y, radius, mass;
    };
    const Expected model[] = {
        {true, 21.5, 89.9, 20, 1.5}, {true, 57, 94.5, 13, 1},     {true, 87, 94.5, 13, 1},
        {true, 117.1, 94.5, 13, 1},  {true, 147.1, 94.5, 13, 1},  {true, 182.8, 87.7, 20, 1.5},
        {false, 64, 0, 12, 1},       {false, 104.2, 67.8, 12, 1}, {false, 154, 0, 12, 1},
        {false, 108.8, 26.4, 12, 1},
    };
    const auto& parts = tank.assembly()->particles;
    ASSERT_EQ(parts.size(), 10u);
    // Placed by a plain move: every particle keeps the model's offsets from the others.
    const double dx = parts[0]->pos->x - model[0].x;
    const double dy = parts[0]->pos->y - model[0].y;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(i);
        const Expected& part = model[i];
        EXPECT_EQ(parts[i]->isWheel(), part.wheel);
        EXPECT_NEAR(parts[i]->pos->x - dx, part.x, 1e-9);
        EXPECT_NEAR(parts[i]->pos->y - dy, part.y, 1e-9);
        EXPECT_EQ(parts[i]->old, *parts[i]->pos) << "placing must give no speed";
        EXPECT_EQ(parts[i]->radius, part.radius);
        EXPECT_EQ(parts[i]->mass(), part.mass);
        EXPECT_EQ(parts[i]->friction, part.wheel ? 1.0 : 0.0);
        EXPECT_EQ(parts[i]->bounce, part.wheel ? 0.2 : 0.5);
    }
    EXPECT_EQ(parts[6], tank.BodyRear());
    EXPECT_EQ(parts[7], tank.BodyCentre());
    EXPECT_EQ(parts[8], tank.BodyFront());
    EXPECT_EQ(parts[9], tank.head);
    ASSERT_EQ(tank.Wheels().size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(tank.Wheels()[i], parts[i]);
    EXPECT_FALSE(tank.assembly()->innerCollisions);
    EXPECT_EQ(tank.Health(), 100);
}

TEST_F(TankTest, CentredOnTheGivenPointInTheWorld) {
    const keltoengine::MyVector c = tank.assembly()->getCenter();
    EXPECT_NEAR(c.x, 120, 1e-9);
    EXPECT_NEAR(c.y, 80, 1e-9);
    const auto& assemblies = world().keltoObjects;
    EXPECT_NE(std::find(assemblies.begin(), assemblies.end(), tank.assembly()), assemblies.end());
    EXPECT_EQ(tank.assembly()->parent, &world());
}

// Every pair of the 13-entry list (the ten, then the three body points again): the body points'
// pairs four times, each body point twice with every other particle, three self-springs.
TEST_F(TankTest, SeventyEightSpringsOverTheParticleListAndTheBodyPointsAgain) {
    const auto& springs = tank.assembly()->constraints;
    ASSERT_EQ(springs.size(), 78u);
    const auto& parts = tank.assembly()->particles;
    const auto index = [&](const keltoengine::Particle* p) {
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (parts[i].get() == p) return static_cast<int>(i);
        return -1;
    };
    int pairs[10][10] = {};
    for (const auto& c : springs) {
        auto* spring = dynamic_cast<keltoengine::SpringConstraint*>(c.get());
        ASSERT_NE(spring, nullptr);
        EXPECT_DOUBLE_EQ(spring->stiffness(), 0.2);
        EXPECT_NEAR(spring->restLength(), spring->particleA->distanceTo(*spring->particleB), 1e-9);
        const int a = index(spring->particleA.get()), b = index(spring->particleB.get());
        ASSERT_GE(a, 0);
        ASSERT_GE(b, 0);
        ++pairs[std::min(a, b)][std::max(a, b)];
    }
    const auto body = [](int i) { return i >= 6 && i <= 8; };
    for (int a = 0; a < 10; ++a) {
        for (int b = a; b < 10; ++b) {
            SCOPED_TRACE(testing::Message() << a << "-" << b);
            const int expected = a == b               ? (body(a) ? 1 : 0)
                                 : body(a) && body(b) ? 4
                                 : body(a) || body(b) ? 2
                                                      : 1;
            EXPECT_EQ(pairs[a][b], expected);
        }
    }
}

TEST_F(TankTest, ClipInTheTankLayerWithItsPiecesOnTheirParticles) {
    const auto& clip = tank.TankClip();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->parent(), gameBase.GameSceneLayer1().get());
    EXPECT_EQ(tank.BodyClip(), clip->getChildByName("body"));
    // Placed at once, not only after the first physics step.
    EXPECT_EQ(tank.x(), centre().pos->x);
    EXPECT_EQ(tank.y(), centre().pos->y);
    const auto& wheels = tank.Wheels();
    const double level =
        std::atan2(wheels[5]->pos->y - wheels[0]->pos->y, wheels[5]->pos->x - wheels[0]->pos->x) *
        180 / 3.14159265358979323846;
    EXPECT_NEAR(tank.BodyClip()->rotation, level, 1e-9);
    frames(20);
    for (int i = 0; i < 6; ++i) {
        auto wheel = clip->getChildByName("wheel" + std::to_string(i));
        EXPECT_EQ(wheel->x, wheels[i]->pos->x);
        EXPECT_EQ(wheel->y, wheels[i]->pos->y);
        EXPECT_NEAR(wheel->rotation, wheels[i]->angle(), 1e-9);
    }
    auto head = clip->getChildByName("head");
    EXPECT_EQ(head->x, tank.head->pos->x);
    EXPECT_EQ(head->y, tank.head->pos->y);
    EXPECT_EQ(head->rotation, tank.BodyClip()->rotation);
    EXPECT_EQ(tank.x(), centre().pos->x);
    EXPECT_EQ(tank.y(), centre().pos->y);
}

TEST_F(TankTest, DestroyTakesTheTankOutOfTheWorldAndTheLayerAndCreateBuildsAnew) {
    const auto first = tank.assembly();
    const std::size_t ground = world().surfaces.size();
    tank.Destroy();
    EXPECT_FALSE(tank.assembly());
    EXPECT_EQ(std::find(world().keltoObjects.begin(), world().keltoObjects.end(), first),
              world().keltoObjects.end());
    EXPECT_TRUE(first->particles.empty()) << "disposed";
    EXPECT_EQ(gameBase.GameSceneLayer1()->numChildren(), 0);
    frames(3);  // nothing of it is left to run

    tank.Health(40);
    tank.Create(120, 80);
    tank.Create(120, 80);  // a second Create replaces the tank instead of leaving one behind
    EXPECT_EQ(tank.Health(), 100);
    EXPECT_EQ(world().keltoObjects.size(), 1u);
    EXPECT_EQ(world().surfaces.size(), ground);
    EXPECT_EQ(gameBase.GameSceneLayer1()->numChildren(), 1);
}

TEST_F(TankTest, LivesAndStarsArePlainAndOutliveCreate) {
    EXPECT_EQ(tank.LifeNumber(), 10);
    EXPECT_EQ(tank.StarNumber(), 0);
    tank.LifeNumber(3);
    tank.StarNumber(7);
    tank.Destroy();
    tank.Create(120, 80);
    EXPECT_EQ(tank.LifeNumber(), 3);
    EXPECT_EQ(tank.StarNumber(), 7);
}

TEST_F(TankTest, ATankNotYetBuiltAnswersEverythingQuietly) {
    Tank other;
    other.Initialize(gameBase, ground);
    EXPECT_FALSE(other.BodyClip());
    EXPECT_EQ(other.x(), 0);
    EXPECT_EQ(other.Health(), 0);
    other.Pause();
    other.CancelPause();
    other.ThrustGround();
    other.AdjustTank(0.5);
    other.Mar();
    other.Destroy();
    EXPECT_EQ(world().keltoObjects.size(), 1u);
}

// A discarded run's tank leaves nothing behind: not in the world, not on the display, and no
// listener on the key service that outlives it.
TEST_F(TankTest, DestroyingATankMidLifeLeavesNothingBehind) {
    auto other = std::make_unique<Tank>();
    other->Initialize(gameBase, ground);
    other->Create(600, 80);
    press(runtime::Keyboard::UP);
    frames(10);
    EXPECT_EQ(world().keltoObjects.size(), 2u);
    other.reset();
    EXPECT_EQ(world().keltoObjects.size(), 1u);
    EXPECT_EQ(gameBase.GameSceneLayer1()->numChildren(), 1);
    release(runtime::Keyboard::UP);
    press(runtime::Keyboard::SPACE);
    frames(10);  // would reach the freed tank if it were still listening
    EXPECT_EQ(tank.assembly()->particles.size(), 10u);
}

}  // namespace
}  // namespace tanktest

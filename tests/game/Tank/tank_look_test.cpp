// The tank as it is drawn: from where its particles stand, frame by frame. The pictures of a
// landing, a tank on its back and a wreck go to the build tree for a person to look at.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "TankFixture.hpp"
#include "game/Tank/TankLook.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/particles/WheelParticle.hpp"
#include "render/Renderer.hpp"
#include "runtime/Library.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Shape.hpp"
#include "runtime/Stage.hpp"
#include "support/ChangedPixels.hpp"

namespace tanktest {
namespace {

constexpr int GROUND = 0x7A5A36;

class TankLookTest : public TankTest {
  protected:
    TankLookTest() {
        std::filesystem::create_directories(ROLVANES_SNAPSHOT_DIR);
        // The road's top face drawn behind the tank, so that any tank pixel below it shows.
        auto ground = std::make_shared<runtime::Shape>();
        ground->graphics().beginFill(GROUND);
        ground->graphics().drawRect(-100, ROAD_TOP, 840, 200);
        ground->graphics().endFill();
        gameBase.GameSceneLayer0()->addChild(ground);
    }

    std::shared_ptr<runtime::DisplayObject> piece(const std::string& name) {
        return tank.TankClip()->getChildByName(name);
    }
    runtime::Rectangle box(const std::string& name) {
        return piece(name)->getBounds(tank.TankClip()->parent());
    }
    double lowestRim() {
        double lowest = -1e9;
        for (const auto& w : tank.Wheels()) lowest = std::max(lowest, w->pos->y + w->radius);
        return lowest;
    }
    // Rows of the picture below the road's face (beyond anti-aliasing) where something other
    // than the ground is drawn.
    int pixelsInTheGround() {
        renderer.render(*ctx.stage());
        int wrong = 0;
        for (int y = static_cast<int>(ROAD_TOP) + 2; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                wrong += (renderer.pixel(x, y) & 0xFFFFFF) != static_cast<std::uint32_t>(GROUND);
        return wrong;
    }
    void snapshot(const std::string& name) {
        renderer.render(*ctx.stage());
        EXPECT_EQ(renderer.writePng(std::string(ROLVANES_SNAPSHOT_DIR) + "/" + name + ".png"), "");
    }

    rolvanes::render::Renderer renderer{640, 480};
};

// Built in the air, the tank drops 200 units onto the road: the hardest landing it gets. The
// body squashes, and the belt must still wrap the wheels as they stand.
TEST_F(TankLookTest, OnALandingTheBeltWrapsTheWheelsAndTheHullSitsOnIt) {
    double squash = 0;  // how far the body centre came down towards the hubs, at most
    for (int frame = 0; frame < 60; ++frame) {
        frames(1);
        SCOPED_TRACE(frame);
        // Not a belt pixel more than 2 below the lowest rim (boxes of turned pictures are too
        // loose to tell).
        const double below = std::ceil(lowestRim() + 2);
        EXPECT_EQ(
            testsupport::changedPixels(
                renderer, *ctx.stage(), {0, below, 640, 480 - below},
                [&] { piece("belt")->visible = false; }, [&] { piece("belt")->visible = true; }),
            0);
        const runtime::Rectangle belt = box("belt");
        for (const auto& w : tank.Wheels()) {
            EXPECT_LE(belt.left(), w->pos->x - w->radius);
            EXPECT_GE(belt.right(), w->pos->x + w->radius);
        }
        // The hull's foot (its mudguard) overlaps the belt's top run: no gap between them.
        EXPECT_GE(box("hull").bottom() - belt.top(), 5);
        double hubs = 0;
        for (const auto& w : tank.Wheels()) hubs += w->pos->y / 6;
        squash = std::max(squash, 24.8 - (hubs - centre().pos->y));
        if (frame == 24) snapshot("tank-landing");
    }
    EXPECT_GT(squash, 10) << "the landing squashed the body, or this test shows nothing";
}

// Dropped on its back on flat ground, the tank lies on its turret and upper body points; the
// turret and the aerial never show in the road, not on the way down nor lying there.
TEST_F(TankLookTest, ATankOnItsBackShowsNothingInTheGround) {
    tank.assembly()->rotateAll(180);
    for (const auto& p : tank.assembly()->particles) p->old = *p->pos;
    for (int frame = 0; frame < 90; frame += 5) {
        frames(5);
        SCOPED_TRACE(frame);
        EXPECT_EQ(pixelsInTheGround(), 0);
        if (HasFailure()) {
            snapshot("tank-on-its-back-fault");
            break;
        }
    }
    EXPECT_GT(std::fabs(tank.BodyClip()->rotation), 170) << "it lies on its back";
    EXPECT_TRUE(piece("turret")->visible);
    EXPECT_LT(piece("aerial")->rotation - tank.BodyClip()->rotation, -90) << "folded away";
    snapshot("tank-on-its-back");
}

// Broken apart, the tank is drawn as its loose pieces where their particles went, with a puff of
// smoke that rises and goes, and no intact hull, belt or turret.
TEST_F(TankLookTest, AWreckIsDrawnAsItsPiecesFollowingTheirParticles) {
    frames(40);
    const double rowY = centre().pos->y;
    tank.Mar();
    for (const char* intact : {"hull", "belt", "turret", "aerial"}) {
        EXPECT_FALSE(piece(intact)->visible) << intact;
    }
    EXPECT_TRUE(piece("smoke")->visible);
    frames(12);
    snapshot("tank-wreck");
    frames(rolvanes::game::TankLook::SMOKE_FRAMES);
    EXPECT_FALSE(piece("smoke")->visible) << "the smoke has gone";
    const std::pair<const char*, const keltoengine::CircleParticle*> carried[] = {
        {"wreckRear", tank.BodyRear().get()},
        {"wreckMiddle", tank.BodyCentre().get()},
        {"wreckFront", tank.BodyFront().get()},
        {"wreckTurret", tank.head.get()}};
    for (const auto& [name, particle] : carried) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(piece(name)->visible);
        // The piece's box lies round its carriers, which have settled on the road.
        const runtime::Rectangle b = box(name);
        EXPECT_LT(std::fabs((b.left() + b.right()) / 2 - particle->pos->x), 60);
        EXPECT_LE(b.bottom(), ROAD_TOP + 2);
    }
    EXPECT_GT(centre().pos->y, rowY + 10) << "the pieces fell apart";
}

// A look given poses instead of particles (a ghost's) draws every piece as the live look does:
// whole, through the tank's breaking apart and the wreck's smoke, and whole again for a new life.
TEST_F(TankLookTest, APosedLookDrawsWhatTheLiveLookDraws) {
    auto copy = runtime::Library::current().createClip("TankClip");
    gameBase.GameSceneLayer1()->addChild(copy);
    rolvanes::game::TankLook posed;
    posed.BindPosed(copy);
    int compared = 0;
    auto sameDrawing = [&](int frame) {
        rolvanes::game::TankPose pose;
        ASSERT_TRUE(tank.Pose(pose));
        posed.Show(pose);
        for (int i = 0; i < copy->numChildren(); ++i) {
            const runtime::DisplayObject& a = *copy->getChildAt(i);
            const runtime::DisplayObject& b = *tank.TankClip()->getChildAt(i);
            SCOPED_TRACE(testing::Message() << a.name << " in frame " << frame);
            ASSERT_EQ(a.visible, b.visible);
            if (!a.visible) continue;
            EXPECT_NEAR(a.x, b.x, 1e-9);
            EXPECT_NEAR(a.y, b.y, 1e-9);
            EXPECT_NEAR(a.rotation, b.rotation, 1e-9);
            EXPECT_NEAR(a.scaleX, b.scaleX, 1e-9);
            EXPECT_NEAR(a.scaleY, b.scaleY, 1e-9);
            EXPECT_NEAR(a.alpha, b.alpha, 1e-9);
            ++compared;
        }
    };
    for (int f = 0; f < 30; ++f) frames(1), sameDrawing(f);
    tank.Mar();
    sameDrawing(30);
    for (int f = 31; f < 31 + rolvanes::game::TankLook::SMOKE_FRAMES + 5; ++f)
        frames(1), sameDrawing(f);
    EXPECT_FALSE(copy->getChildByName("hull")->visible);
    tank.Create(120, 80);
    frames(1);
    sameDrawing(-1);
    EXPECT_TRUE(copy->getChildByName("hull")->visible);
    EXPECT_GT(compared, 80 * 8);
    copy->removeFromParent();
}

}  // namespace
}  // namespace tanktest

// Every level as the player sees it, with the real art and the renderer: the backdrop covering the
// stage, the scenery tiles along the bottom, and each prop in reach drawn where it is placed. The
// pictures (the start, middle and end of each level's props) are written to the build tree as
// PNG for a person to look at.
#include <algorithm>
#include <filesystem>
#include <iostream>

#include "SceneDisplayFixture.hpp"
#include "art/Art.hpp"
#include "game/SceneDisplay/Background.hpp"
#include "game/SceneDisplay/PropClip.hpp"
#include "game/SceneDisplay/PropSystem.hpp"
#include "game/SceneDisplay/SceneSystem.hpp"
#include "game/SceneDisplay/SceneTitle.hpp"
#include "render/Renderer.hpp"
#include "runtime/Library.hpp"
#include "runtime/Stage.hpp"
#include "support/ChangedPixels.hpp"

namespace scenetest {
namespace {

class SnapshotTest : public SceneDisplayTest {
  protected:
    SnapshotTest() : SceneDisplayTest(rolvanes::art::registerAll) {
        std::filesystem::create_directories(ROLVANES_SNAPSHOT_DIR);
    }

    // Drives the camera to scene x `focus` as it would follow a fast tank there, so the tiles
    // stream as they do in play. The tank's body is kept far below the props, so that none is
    // picked up on the way.
    void view(double focus) {
        const double target = std::clamp(320 - focus, -12160.0, 0.0);
        double x = gameBase.GameSceneObj()->x;
        while (x != target) {
            x = x > target ? std::max(target, x - 20) : std::min(target, x + 20);
            tank.moveTo(320 - x, 5000);
            gameBase.MoveGameSceneTo(x, 0);
            frames(1);
        }
        tank.moveTo(focus, 5000);
        frames(2);
    }

    // Pixels inside `box` (stage units) that change when `part` is hidden.
    int pixelsOf(runtime::DisplayObject& part, const runtime::Rectangle& box) {
        return testsupport::changedPixels(
            renderer, *ctx.stage(), box, [&] { part.visible = false; },
            [&] { part.visible = true; });
    }

    rolvanes::render::Renderer renderer{640, 480};
};

TEST_F(SnapshotTest, EveryLevelShowsItsBackdropSceneryAndProps) {
    const runtime::Rectangle stage{0, 0, 640, 480};
    for (int level = 0; level < 12; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        gameBase.PassNumber(level);
        gameBase.MoveGameSceneTo(0, 0);
        display->Update();
        auto& props = *display->propSystem();
        ASSERT_FALSE(props.props.empty());
        std::vector<double> xs;
        for (const auto& prop : props.props) xs.push_back(prop->x);
        std::sort(xs.begin(), xs.end());
        const std::pair<const char*, double> views[] = {{"begin", 320},
                                                        {"start", xs.front()},
                                                        {"middle", xs[xs.size() / 2]},
                                                        {"end", xs.back()}};
        for (const auto& [name, focus] : views) {
            view(focus);
            SCOPED_TRACE(name);
            // The backdrop covers the stage: behind the scene, hiding it leaves the bare canvas.
            gameBase.GameSceneObj()->visible = false;
            EXPECT_GT(pixelsOf(*display->background(), stage), 640 * 480 * 9 / 10);
            gameBase.GameSceneObj()->visible = true;
            const bool scenery = ctx.library().hasClip("Pass" + std::to_string(level));
            if (scenery) {
                // The tiles on display reach across the stage (the ground itself may have a gap
                // here), and at the level's beginning the start road shows.
                const auto& tiles = display->sceneSystem()->sceneTitles;
                ASSERT_FALSE(tiles.empty());
                EXPECT_LE(tiles.front()->getBounds(ctx.stage().get()).left(), 0);
                EXPECT_GE(tiles.back()->getBounds(ctx.stage().get()).right(), 640);
                if (std::string(name) == "begin") {
                    EXPECT_GT(pixelsOf(*display->sceneSystem(), stage), 640 * 20);
                }
            }
            int onScreen = 0;
            for (const auto& prop : props.screenProps) {
                const runtime::Rectangle box = prop->getBounds(ctx.stage().get());
                // A prop's box also holds its pickup's hidden burst and worth; only props wholly
                // on the stage are looked at.
                if (box.left() < 0 || box.right() > 640) continue;
                ++onScreen;
                EXPECT_GT(pixelsOf(*prop, box), 100) << "prop at " << prop->x << ", " << prop->y;
            }
            if (std::string(name) != "begin") {
                EXPECT_GT(onScreen, 0);
            }
            renderer.render(*ctx.stage());
            const std::string file = std::string(ROLVANES_SNAPSHOT_DIR) + "/level" +
                                     std::to_string(level) + "-" + name + ".png";
            EXPECT_EQ(renderer.writePng(file), "");
            if (!scenery && std::string(name) == "begin")
                std::cout << "level " << level << ": no scenery symbol drawn yet\n";
        }
    }
}

}  // namespace
}  // namespace scenetest

// A steady frame of driving must not allocate in the scene display: the backdrop following, tiles
// streaming on and off, props culled on and off as the tank passes them. Every allocation of the
// program is counted while the frames run, so this file is its own test program.
#include <vector>

#include "SceneDisplayFixture.hpp"
#include "game/SceneDisplay/PropSystem.hpp"
#include "game/SceneDisplay/SceneSystem.hpp"
#include "game/SceneDisplay/SceneTitle.hpp"
#include "support/CountingAllocator.hpp"

namespace scenetest {
namespace {

using rolvanes::game::PropKind;
using rolvanes::game::PropPlacement;

TEST_F(SceneDisplayTest, DrivingFramesAllocateNothing) {
    display->Create();
    std::vector<PropPlacement> list;
    for (double x = 200; x < 2400; x += 60)  // high above the body: culled, never picked
        list.push_back({x < 1200 ? PropKind::Star : PropKind::Bomb, x, -300});
    display->propSystem()->Create(list);

    // The camera's job, done by hand: the tank in the middle of the window.
    auto drive = [&](double from, double to, double step) {
        for (double x = from; step > 0 ? x <= to : x >= to; x += step) {
            tank.moveTo(x, 200);
            gameBase.MoveGameSceneTo(320 - x, 0);
            frames(1);
        }
    };
    drive(320, 2200, 8);  // everything warmed up once, there and back
    drive(2200, 320, -8);

    ASSERT_EQ(probeCount(), 1) << "the counter must count";

    const int shownBefore = display->propSystem()->numChildren();
    counting = true;
    drive(320, 2200, 8);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_NE(display->propSystem()->numChildren(), shownBefore) << "the props did change";
    EXPECT_GT(display->sceneSystem()->sceneTitles.front()->ID, 5) << "the tiles did stream";
    EXPECT_TRUE(takeHeard().empty());
}

}  // namespace
}  // namespace scenetest

// The scene display as a whole: the backdrop, the order of its parts' lives, the pickup events
// on the current scene display only.
#include <array>

#include "SceneDisplayFixture.hpp"
#include "game/SceneDisplay/Background.hpp"
#include "game/SceneDisplay/PropClip.hpp"
#include "game/SceneDisplay/PropSystem.hpp"
#include "game/SceneDisplay/SceneSystem.hpp"

namespace scenetest {
namespace {

using rolvanes::game::PropKind;
using rolvanes::game::PropPlacement;
using rolvanes::game::SceneDisplay;

// A single star at a known spot, so a test can put the tank on it or keep it well away.
const std::array<PropPlacement, 1> oneStar{{{PropKind::Star, 1000, 200}}};

TEST_F(SceneDisplayTest, TheBackdropMovesAtASeventeenthOfTheScene) {
    display->Create();
    auto& backdrop = *display->background();
    EXPECT_EQ(backdrop.parent(), gameBase.BackgroundContainer().get());
    // -1700 / 17 is exactly -100. The later -12160 / 17 is about -715.29, hence the tolerance
    // there.
    scrollTo(-1700);
    EXPECT_DOUBLE_EQ(backdrop.x, -100);
    EXPECT_DOUBLE_EQ(backdrop.y, 0);
    scrollTo(-12160);
    EXPECT_NEAR(backdrop.x, -715.3, 0.1);
}

TEST_F(SceneDisplayTest, TheBackdropShowsTheFrameOfTheLevel) {
    display->Create();
    auto& backdrop = *display->background();
    struct Case {
        int level;
        int frame;
    };
    // A number without a frame leaves the picture as it was, and still does not play.
    for (const Case c : {Case{5, 6}, Case{0, 1}, Case{11, 12}, Case{12, 12}, Case{-1, 12}}) {
        // The order of the cases matters. Level 11 leaves the backdrop on frame 12; levels 12 and
        // -1 would need frames 13 and 0, which do not exist, so 12 must remain.
        gameBase.PassNumber(c.level);
        display->Update();
        // Two frames pass so that a backdrop left playing would have moved on and shown a wrong
        // frame.
        frames(2);
        EXPECT_EQ(backdrop.currentFrame(), c.frame) << "level " << c.level;
        EXPECT_FALSE(backdrop.isPlaying());
    }
}

TEST_F(SceneDisplayTest, DestroyLeavesOnlyTheBackdropWhichStillFollows) {
    display->Create();
    display->propSystem()->Create(oneStar);
    // Far from the star at x 1000, so it is still uncollected when Destroy runs.
    tank.moveTo(3000, 200);
    frames(1);
    display->Destroy();
    EXPECT_EQ(display->sceneSystem()->numChildren(), 0);
    EXPECT_EQ(display->propSystem()->numChildren(), 0);
    // Now the tank stands exactly on the star's old place. A prop that survived Destroy would
    // report a pickup during the next frame.
    tank.moveTo(1000, 200);
    scrollTo(-340);
    EXPECT_TRUE(takeHeard().empty());
    EXPECT_EQ(display->propSystem()->numChildren(), 0);
    EXPECT_EQ(display->sceneSystem()->numChildren(), 0);
    EXPECT_EQ(display->background()->parent(), gameBase.BackgroundContainer().get());
    // -340 / 17 is -20, so the backdrop still follows after Destroy.
    EXPECT_DOUBLE_EQ(display->background()->x, -20);
}

TEST_F(SceneDisplayTest, UpdateRenewsSceneryAndProps) {
    display->Create();
    // Steps through 21 positions with a frame at each, so the scenery is worked through gradually
    // and not in one leap before Update has to lay it out again.
    for (double x = 0; x >= -400; x -= 20) scrollTo(x);
    display->propSystem()->Create(oneStar);
    tank.moveTo(1000, 200);
    frames(1);
    // The star must really be collected first, otherwise the renewed list would prove nothing.
    ASSERT_EQ(takeHeard().size(), 1u);

    gameBase.MoveGameSceneTo(0, 0);  // as the game flow does for a new life
    display->Update();
    EXPECT_EQ(display->sceneSystem()->sceneTitles.size(), 5u);
    EXPECT_EQ(display->sceneSystem()->numChildren(), 5);
    // Update brings back the level's own list; level 0's props are its placement list.
    EXPECT_EQ(display->propSystem()->props.size(),
              rolvanes::game::PropPlacements(gameBase.PassNumber()).size());
}

TEST_F(SceneDisplayTest, PartsLiveInTheirLayersAndNeedInitializeFirst) {
    display->Create();
    EXPECT_EQ(display->sceneSystem()->parent(), gameBase.GameSceneLayer0().get());
    EXPECT_EQ(display->propSystem()->parent(), gameBase.GameSceneLayer2().get());
    EXPECT_EQ(SceneDisplay::instance(), display.get());

    // Destroying the display must take its parts out of the frame's layers and clear the current
    // instance. The fixture's own reset later finds an empty pointer and does nothing.
    display.reset();
    EXPECT_EQ(SceneDisplay::instance(), nullptr);
    EXPECT_EQ(gameBase.BackgroundContainer()->numChildren(), 0);
    EXPECT_EQ(gameBase.GameSceneLayer0()->numChildren(), 0);
    EXPECT_EQ(gameBase.GameSceneLayer2()->numChildren(), 0);
    SceneDisplay uninitialised;
    // Create without a preceding Initialize is reported as a logic_error.
    EXPECT_THROW(uninitialised.Create(), std::logic_error);
}

TEST_F(SceneDisplayTest, ANewerSceneDisplayRetiresTheOldOne) {
    display->Create();
    display->propSystem()->Create(oneStar);
    // Main makes the next run's scene display while the old one is still alive.
    SceneDisplay next;
    // Both displays write to the same list, so an empty list shows that neither reported a pickup.
    listen(next);
    EXPECT_EQ(SceneDisplay::instance(), &next);
    tank.moveTo(1000, 200);
    // Constructing the new display is enough to retire the old one, and this frame gives the old
    // parts their chance to act. A backdrop still following would stand at -100.
    scrollTo(-1700);
    EXPECT_TRUE(takeHeard().empty()) << "the old run's star reported a pickup";
    EXPECT_EQ(display->propSystem()->numChildren(), 0);
    EXPECT_EQ(display->sceneSystem()->numChildren(), 0);
    EXPECT_DOUBLE_EQ(display->background()->x, 0) << "the old backdrop kept following";
}

TEST_F(SceneDisplayTest, CreateAgainReplacesEveryPart) {
    display->Create();
    // The second call must remove the first set of parts; otherwise each layer would hold two
    // children.
    display->Create();
    EXPECT_EQ(gameBase.BackgroundContainer()->numChildren(), 1);
    EXPECT_EQ(gameBase.GameSceneLayer0()->numChildren(), 1);
    EXPECT_EQ(gameBase.GameSceneLayer2()->numChildren(), 1);
}

}  // namespace
}  // namespace scenetest

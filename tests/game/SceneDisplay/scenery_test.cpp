// Scenery streaming: which tiles are on display, where, as the scene scrolls.
#include <numeric>

#include "SceneDisplayFixture.hpp"
#include "game/SceneDisplay/SceneSystem.hpp"
#include "game/SceneDisplay/SceneTitle.hpp"

namespace scenetest {
namespace {

using rolvanes::game::SceneSystem;

class SceneryTest : public SceneDisplayTest {
  protected:
    SceneSystem& scenery() { return *display->sceneSystem(); }

    std::vector<int> shownIds() {
        std::vector<int> ids;
        for (const auto& tile : scenery().sceneTitles) ids.push_back(tile->ID);
        return ids;
    }
    // The tiles actually in the scenery container, by ID, bottom to top.
    int tilesOnDisplay() {
        int n = 0;
        for (const auto& tile : scenery().titles) n += tile->parent() == &scenery();
        return n;
    }
    double tileX(int id) { return scenery().titles[static_cast<std::size_t>(id)]->x; }
};

TEST_F(SceneryTest, CreateShowsTheFirstFiveTilesOnTheBottomEdge) {
    display->Create();
    EXPECT_EQ(shownIds(), (std::vector<int>{0, 1, 2, 3, 4}));
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(tileX(i), 160.0 * i) << i;
        EXPECT_DOUBLE_EQ(scenery().titles[static_cast<std::size_t>(i)]->y, 480) << i;
    }
    EXPECT_EQ(scenery().titles.size(), 12u);
    for (std::size_t i = 0; i < scenery().titles.size(); ++i)
        EXPECT_EQ(scenery().titles[i]->ID, static_cast<int>(i));
    EXPECT_EQ(scenery().parent(), gameBase.GameSceneLayer0().get());

    frames(5);  // at x 0 nothing is due on either side
    EXPECT_EQ(shownIds(), (std::vector<int>{0, 1, 2, 3, 4}));
}

// A run that starts on a level with platforms builds the level model's clips into the scenery
// layer before the scene display is created; they must still lie above the tiles, as they do
// on every later level.
TEST_F(SceneryTest, TheTilesLieBeneathClipsTheLevelModelPutInTheirLayerFirst) {
    const auto& layer = gameBase.GameSceneLayer0();
    auto platform = std::make_shared<runtime::Sprite>();
    layer->addChild(platform);
    display->Create();
    EXPECT_EQ(scenery().parent(), layer.get());
    EXPECT_LT(layer->getChildIndex(&scenery()), layer->getChildIndex(platform.get()));
    // And so after a renewal, and with a clip added later.
    auto plank = std::make_shared<runtime::Sprite>();
    layer->addChild(plank);
    display->Update();
    EXPECT_EQ(layer->getChildIndex(&scenery()), 0);
}

TEST_F(SceneryTest, TilesJoinOnTheRightAndLeaveOnTheLeftAsTheSceneScrolls) {
    gameBase.PassNumber(1);  // every piece 160 wide
    display->Create();
    struct Step {
        double sceneX;
        std::vector<int> shown;
    };
    const Step steps[] = {
        {-80, {0, 1, 2, 3, 4}},      // tile 4's left edge at 560: not yet
        {-81, {0, 1, 2, 3, 4, 5}},   // tile 5 joins at 800
        {-240, {0, 1, 2, 3, 4, 5}},  // tile 5's left edge at 560
        {-241, {1, 2, 3, 4, 5, 6}},  // tile 6 joins at 960, tile 0 leaves
    };
    for (const Step& step : steps) {
        scrollTo(step.sceneX);
        EXPECT_EQ(shownIds(), step.shown) << "scene at " << step.sceneX;
    }
    EXPECT_DOUBLE_EQ(tileX(5), 800);
    EXPECT_DOUBLE_EQ(tileX(6), 960);
    EXPECT_EQ(tilesOnDisplay(), 6);
    EXPECT_EQ(scenery().titles[0]->parent(), nullptr);
}

TEST_F(SceneryTest, ScrollingBackReaddsOneTileAFrameAndDropsOnTheRight) {
    display->Create();
    // Drive to the level's end one frame at a time, as the camera does.
    for (double x = 0; x >= -2400; x -= 20) scrollTo(x);
    EXPECT_EQ(shownIds(), (std::vector<int>{6, 7, 8, 9, 10, 11}));
    // Tiles beyond the first five sit by their neighbours' widths.
    const std::vector<double> widths = pass0Widths();
    for (int id = 1; id < 12; ++id)
        EXPECT_DOUBLE_EQ(tileX(id), std::accumulate(widths.begin(), widths.begin() + id, 0.0))
            << id;
    scrollTo(-2400);  // the last tile: nothing more on the right, and the left is not looked at
    EXPECT_EQ(shownIds(), (std::vector<int>{6, 7, 8, 9, 10, 11}));

    // Back to the start in one jump: one tile a frame on the left, never more than six shown.
    gameBase.MoveGameSceneTo(0, 0);
    std::vector<int> firsts;
    for (int i = 0; i < 8; ++i) {
        frames(1);
        firsts.push_back(shownIds().front());
        EXPECT_LE(shownIds().size(), 6u);
        EXPECT_EQ(tilesOnDisplay(), static_cast<int>(shownIds().size()));
    }
    EXPECT_EQ(firsts, (std::vector<int>{5, 4, 3, 2, 1, 0, 0, 0}));
    EXPECT_EQ(shownIds(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    for (int id = 0; id < 6; ++id)  // joined on the left by their own widths: back where they were
        EXPECT_DOUBLE_EQ(tileX(id), std::accumulate(widths.begin(), widths.begin() + id, 0.0))
            << id;
}

TEST_F(SceneryTest, AnotherLevelShowsOnlyItsOwnTiles) {
    display->Create();
    for (double x = 0; x >= -400; x -= 20) scrollTo(x);
    gameBase.PassNumber(1);
    gameBase.MoveGameSceneTo(0, 0);
    display->Update();
    EXPECT_EQ(scenery().titles.size(), 8u);
    EXPECT_EQ(shownIds(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(scenery().numChildren(), 5);
    for (const auto& child : scenery().children()) {
        auto tile = std::dynamic_pointer_cast<rolvanes::game::SceneTitle>(child);
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile, scenery().titles[static_cast<std::size_t>(tile->ID)]);
    }
}

TEST_F(SceneryTest, ShortOrMissingSceneryShowsWhatThereIs) {
    gameBase.PassNumber(2);  // three pieces only
    display->Create();
    EXPECT_EQ(shownIds(), (std::vector<int>{0, 1, 2}));
    for (double x = 0; x >= -300; x -= 20) scrollTo(x);
    EXPECT_EQ(shownIds(), (std::vector<int>{0, 1, 2}));

    gameBase.PassNumber(7);  // no scenery symbol
    display->Update();
    EXPECT_TRUE(scenery().titles.empty());
    EXPECT_EQ(scenery().numChildren(), 0);
    EXPECT_TRUE(ctx.log().contains("scenery Pass7"));
    frames(3);
}

TEST_F(SceneryTest, DestroyTakesEveryTileOffAndStopsStreaming) {
    display->Create();
    display->Destroy();
    EXPECT_EQ(scenery().numChildren(), 0);
    scrollTo(-300);
    EXPECT_EQ(scenery().numChildren(), 0);
}

TEST_F(SceneryTest, SlopOverIsMoreThan80BeyondAnEdge) {
    display->Create();
    const auto& tile = *scenery().titles[0];  // 0..160 in the scene
    struct Case {
        double sceneX;
        bool over;
    };
    for (const Case c :
         {Case{0, false}, Case{-240, false}, Case{-241, true}, Case{720, false}, Case{721, true}}) {
        gameBase.MoveGameSceneTo(c.sceneX, 0);
        EXPECT_EQ(tile.CheckSlopOver(), c.over) << c.sceneX;
    }
}

}  // namespace
}  // namespace scenetest

namespace scenetest {
namespace {

TEST_F(SceneryTest, CreatingAgainWithoutDestroyLeavesOnlyTheNewTiles) {
    display->Create();
    for (double x = 0; x >= -400; x -= 20) scrollTo(x);
    gameBase.PassNumber(1);
    scenery().Create();
    EXPECT_EQ(scenery().numChildren(), 5);
    EXPECT_EQ(tilesOnDisplay(), 5);
}

}  // namespace
}  // namespace scenetest

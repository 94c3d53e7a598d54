// The level select and practice runs, driven by clicks and keys on the headless host as the
// window delivers them, with the player's progress kept in memory.
#include <gtest/gtest.h>

#include "app/GameProgram.hpp"
#include "game/GameBase/IGameBase.hpp"
#include "game/Main.hpp"
#include "game/Progress/LevelSelect.hpp"
#include "host/ProgressFile.hpp"
#include "host/sdl/DesktopServices.hpp"
#include "render/CairoText.hpp"
#include "runtime/Keyboard.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/TextField.hpp"
#include "support/FindClip.hpp"
#include "support/GhostTracks.hpp"

using rolvanes::host::DesktopServices;
using rolvanes::host::ProgressFile;
namespace K = runtime::Keyboard;

namespace {

// The "Levels" button, a tile's middle, the level select's buttons.
constexpr double kLevelsX = 320, kLevelsY = 284;
double tileX(int level) {
    return 39 + (level % 4) * 144 + 65;
}
double tileY(int level) {
    return 66 + (level / 4) * 116 + 50;
}

struct Game {
    runtime::Context context;
    std::shared_ptr<DesktopServices> services;
    std::shared_ptr<ProgressFile> progress;
    std::unique_ptr<rolvanes::app::GameProgram> program;

    // A player who has reached level 5 and passed levels 0 to 4, in these seconds.
    static constexpr int kSeconds[5] = {10, 15, 25, 100, 19};
    explicit Game(bool keepsProgress = true, std::optional<int> level = std::nullopt) {
        context.setTextMeasurer(std::make_shared<rolvanes::render::CairoTextMeasurer>());
        DesktopServices::Settings s;
        s.leaderboardPath = "";
        s.openUrl = [](const std::string&) { return std::string(); };
        services = std::make_shared<DesktopServices>(s);
        context.setHostServices(services);
        context.seedRandom(42);
        rolvanes::app::ProgramSettings settings;
        settings.level = level;
        if (keepsProgress) {
            progress = std::make_shared<ProgressFile>("");
            for (int l = 0; l < 5; ++l)
                progress->levelPassed({l, 1000 + l, kSeconds[l], 12}, l == 4 ? drive() : noGhost);
            progress->levelReached(5);
            settings.progress = progress;
        }
        program = std::make_unique<rolvanes::app::GameProgram>(context, settings);
        context.advanceFrames(10);
    }
    ~Game() { program.reset(); }

    // A ghost of two seconds: the tank driving right along the ground.
    static constexpr int kGhostFrames = 60;
    static runtime::PoseTrack drive() { return support::restingTrack(kGhostFrames, 20); }
    inline static const runtime::PoseTrack noGhost{};

    void click(double x, double y) {
        context.stage()->queueClick(x, y);
        context.advanceFrame();
    }
    void key(int code) {
        context.stage()->queueKeyDown(code);
        context.stage()->queueKeyUp(code);
        context.advanceFrame();
    }
    nlohmann::json report() const { return program->report(); }
    // The level select on the stage, or null.
    std::shared_ptr<runtime::MovieClip> levelSelect() const {
        return testsupport::findClip(*context.stage(), "LevelSelectInterface");
    }
    std::shared_ptr<runtime::MovieClip> tile(int level) const {
        return levelSelect()->getChild<runtime::MovieClip>("tile" + std::to_string(level));
    }
    bool rimOn(int level) const { return tile(level)->getChildByName("rim")->visible; }
};

TEST(LevelSelect, ReachedLevelsOpenWithTheirBestsAndMedalsTheOthersStayLocked) {
    Game game;
    ASSERT_EQ(game.report()["screen"], "StartInterface");
    game.click(kLevelsX, kLevelsY);
    ASSERT_TRUE(game.levelSelect());
    EXPECT_TRUE(game.report()["screen"].is_null());  // the level select is not one of the five
    for (int level = 0; level < 12; ++level) {
        auto tile = game.tile(level);
        EXPECT_EQ(tile->getChildByName("lock")->visible, level > 5) << level;
        auto medal = tile->getChild<runtime::MovieClip>("medal");
        auto score = tile->getChild<runtime::TextField>("scoreTxt")->text;
        if (level < 5) {
            EXPECT_EQ(score, "Best " + std::to_string(1000 + level)) << level;
            EXPECT_EQ(tile->getChild<runtime::TextField>("timeTxt")->text.substr(0, 5), "Time ");
        } else {
            EXPECT_EQ(score, "") << level;
            EXPECT_EQ(medal->currentFrame(), 1) << level;
        }
    }
    // By the medal times: level 0 gold (at most 11 s), 1 silver (12–20 s), 2 bronze (20–33 s),
    // 3 none (over 30 s), 4 gold (at most 19 s).
    const int medalFrames[5] = {4, 3, 2, 1, 4};
    for (int level = 0; level < 5; ++level)
        EXPECT_EQ(game.tile(level)->getChild<runtime::MovieClip>("medal")->currentFrame(),
                  medalFrames[level])
            << level;
}

TEST(LevelSelect, ArrowsMoveOverReachedTilesEnterPlaysEscapeGoesBack) {
    Game game;
    game.click(kLevelsX, kLevelsY);
    EXPECT_TRUE(game.rimOn(5));  // where the player left off
    game.key(K::RIGHT);          // past the furthest level reached: stays
    EXPECT_TRUE(game.rimOn(5));
    game.key(K::UP);
    EXPECT_TRUE(game.rimOn(1));
    game.key(K::LEFT);
    EXPECT_TRUE(game.rimOn(0));
    game.key(K::LEFT);
    EXPECT_TRUE(game.rimOn(0));
    game.key(K::DOWN);
    EXPECT_TRUE(game.rimOn(4));
    // Escape is the host's Back: here it leaves the level select, without asking to quit.
    game.key(K::ESCAPE);
    EXPECT_FALSE(game.levelSelect());
    EXPECT_FALSE(game.services->quitAsked());
    EXPECT_EQ(game.report()["screen"], "StartInterface");
    game.click(kLevelsX, kLevelsY);
    game.key(K::LEFT);
    game.key(K::ENTER);
    game.context.advanceFrames(5);
    nlohmann::json r = game.report();
    EXPECT_FALSE(game.levelSelect());
    EXPECT_TRUE(r["screen"].is_null()) << r.dump();
    EXPECT_EQ(r["PassNumber"], 4);
    EXPECT_TRUE(r["tank"].is_object());
}

TEST(LevelSelect, AClickOnAReachedTilePlaysItOneOnALockedTileDoesNothing) {
    Game game;
    game.click(kLevelsX, kLevelsY);
    game.click(tileX(9), tileY(9));
    EXPECT_TRUE(game.levelSelect());
    EXPECT_TRUE(game.rimOn(5));
    game.click(tileX(2), tileY(2));
    game.context.advanceFrames(5);
    EXPECT_EQ(game.report()["PassNumber"], 2);
    EXPECT_TRUE(game.report()["screen"].is_null());
}

TEST(LevelSelect, TheGhostToggleIsKeptInTheProgress) {
    Game game;
    game.click(kLevelsX, kLevelsY);
    auto ghostBut = game.levelSelect()->getChild<runtime::MovieClip>("ghostBut");
    EXPECT_EQ(ghostBut->currentFrame(), 1);
    game.click(451 + 75, 421 + 20);
    EXPECT_FALSE(game.progress->ghostShown());
    EXPECT_EQ(ghostBut->currentFrame(), 2);
    game.click(451 + 75, 421 + 20);
    EXPECT_TRUE(game.progress->ghostShown());
}

TEST(LevelSelect, WatchPlaysTheBestPassBackAndReturnsAtItsEndOrOnEscape) {
    Game game;
    game.click(kLevelsX, kLevelsY);
    game.key(K::LEFT);  // level 4, the one with a ghost
    ASSERT_TRUE(game.levelSelect()->getChildByName("watchBut")->visible);
    game.key('W');
    EXPECT_FALSE(game.levelSelect());
    nlohmann::json r = game.report();
    EXPECT_EQ(r["PassNumber"], 4);
    EXPECT_TRUE(r["tank"].is_null()) << "no tank of the player's while watching";
    EXPECT_EQ(r["events"]["startInterface_play"], 0);
    // The camera follows the watched tank along the level.
    const auto* base = game.program->main().gameBase();
    game.context.advanceFrames(40);
    EXPECT_LT(base->GameSceneObj()->x, -200);
    // The arrows do not drive anything, the pass plays to its end and a second more.
    game.key(K::UP);
    game.context.advanceFrames(Game::kGhostFrames - 40 + 25);
    EXPECT_FALSE(game.levelSelect());
    game.context.advanceFrames(10);
    ASSERT_TRUE(game.levelSelect());
    EXPECT_TRUE(game.rimOn(4));
    // Watching again with the button, cut short by Escape, which asks nothing.
    game.click(245 + 75, 420 + 21);  // "Watch best"
    EXPECT_FALSE(game.levelSelect());
    game.context.advanceFrames(5);
    game.key(K::ESCAPE);
    EXPECT_TRUE(game.levelSelect());
    EXPECT_FALSE(game.services->quitAsked());
    // A level without a ghost offers no watching.
    game.key(K::RIGHT);
    EXPECT_FALSE(game.levelSelect()->getChildByName("watchBut")->visible);
    game.key('W');
    EXPECT_TRUE(game.levelSelect());
    // Back on the start screen, Play is a full run from level 0 again.
    game.key(K::ESCAPE);
    EXPECT_EQ(game.report()["screen"], "StartInterface");
    game.click(320, 214);
    game.context.advanceFrames(3);
    EXPECT_EQ(game.report()["PassNumber"], 0);
    EXPECT_TRUE(game.report()["screen"].is_null());
}

// The game-over screen of a run on level 0 whose tank is driven backwards off the level's start
// again and again.
void playToGameOver(Game& game) {
    game.click(320, 214);  // "Play"
    game.context.stage()->queueKeyDown(K::DOWN);
    using State = rolvanes::game::Main::FlowState;
    for (int f = 0; f < 60000 && game.program->main().flowView().state != State::GameOver; ++f)
        game.context.advanceFrame();
    game.context.stage()->queueKeyUp(K::DOWN);
    game.context.advanceFrame();
    ASSERT_EQ(game.report()["screen"], "GameOverInterface");
}

TEST(Practice, APracticeRunsScoreStaysOutOfTheHighScoreTable) {
    // Started on a level of the player's choice (as --level does): no submit button, and a click
    // where it would be adds nothing to the table.
    {
        Game practice(true, 0);
        playToGameOver(practice);
        auto screen = testsupport::findClip(*practice.context.stage(), "GameOverInterface");
        ASSERT_TRUE(screen);
        EXPECT_FALSE(screen->getChildByName("submitBut")->visible);
        practice.click(320, 354);
        EXPECT_TRUE(practice.services->leaderboard().entries().empty());
        EXPECT_FALSE(practice.services->leaderboardShown());
    }
    // A full run's score goes in.
    Game full(true);
    playToGameOver(full);
    full.click(320, 354);
    EXPECT_EQ(full.services->leaderboard().entries().size(), 1u);
}

TEST(LevelSelect, WithoutTheProgressTheStartScreenHasNoLevelsButton) {
    Game game(false);
    auto before = game.report();
    game.click(kLevelsX, kLevelsY);
    EXPECT_FALSE(game.levelSelect());
    EXPECT_EQ(game.report()["screen"], "StartInterface");
}

}  // namespace

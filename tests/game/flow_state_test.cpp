// The flow's state as Main reports it to watchers: each situation of a game maps to one state, the
// waits count down from 3000 ms, and asking never changes the flow.
#include <functional>

#include "MainFixture.hpp"

namespace shelltest {
namespace {

using rolvanes::game::Main;
using State = Main::FlowState;

// Each case boots a new Main, drives it through reach and then compares the whole flow view, so
// the cases do not depend on each other's order.
TEST_F(MainTest, EverySituationOfAGameIsOneOfTheFlowsStates) {
    struct Case {
        const char* situation;
        std::function<void()> reach;
        State state;
        // Milliseconds expected to be left of the three waits. They default to 0, so a case that
        // gives no number also claims that no wait is running.
        double lifeLeft = 0, levelEndLeft = 0, winnerLeft = 0;
    };
    // Starts a game and then sets its level number to 11, the last of the levels 0 to 11, so that
    // a win can be reached without playing the others. The cases that need it capture a copy.
    auto toLastLevel = [this] {
        play();
        frame().PassNumber(11);
    };
    const Case cases[] = {
        {"start screen", [] {}, State::StartScreen},
        {"help screen", [this] { ui().fire("startInterface_help"); }, State::HelpScreen},
        {"play", [this] { play(); }, State::Playing},
        {"paused",
         [this] {
             play();
             ui().fire("pause");
         },
         State::Paused},
        {"paused and going on",
         [this] {
             play();
             ui().fire("pause");
             ui().fire("cancelPause");
         },
         State::Playing},
        {"broken, a second later",
         [this] {
             // The loss starts a wait of 3000 ms. After 1000 ms the state is still the broken
             // wait, with 3000 - 1000 = 2000 left.
             play();
             tank().Health(0);
             waitMs(1000);
         },
         State::BrokenWait, 2000},
        {"fallen",
         [this] {
             play();
             tank().fire("dropCliff");
         },
         State::FallWait, 3000},
        {"fallen, then broken: still the fall's wait",
         [this] {
             // The first loss owns the wait. The break 500 ms later neither changes the state nor
             // starts the count again, so 3000 - 500 = 2500 is left, not 3000.
             play();
             tank().fire("dropCliff");
             waitMs(500);
             tank().Health(0);
         },
         State::FallWait, 2500},
        {"paused inside the wait after a loss",
         [this] {
             // A loss outranks a pause: the state stays the broken wait, and its full 3000 ms are
             // still reported.
             play();
             tank().Health(0);
             ui().fire("pause");
         },
         State::BrokenWait, 3000},
        {"the new tank after a paused wait is not paused",
         [this] {
             // The pause does not hold the wait up, which runs out after 3000 ms as usual, and it
             // is not carried over to the next tank.
             play();
             tank().Health(0);
             ui().fire("pause");
             waitMs(3000);
         },
         State::Playing},
        {"timed out: the next tank plays",
         [this] {
             play();
             lose(Loss::TimedOut);
         },
         State::Playing},
        {"level end",
         [this] {
             play();
             tank().fire("overpass");
             waitMs(2900);
         },
         State::LevelEndWait, 0, 100},
        {"level summary",
         [this] {
             // The boundary belongs to the summary: at 2900 ms 100 are left, at 3000 ms the wait
             // is over and the summary is up.
             play();
             tank().fire("overpass");
             waitMs(3000);
         },
         State::LevelSummary},
        {"next level",
         [this] {
             play();
             tank().fire("overpass");
             waitMs(3000);
             ui().fire("balanceInterface_play");
         },
         State::Playing},
        {"last level passed",
         [this, toLastLevel] {
             // Both events arrive in the same moment. The winner's wait takes over and the
             // level-end wait must stay at 0, or the summary would compete with the winner screen.
             toLastLevel();
             tank().fire("winner");
             tank().fire("overpass");
         },
         State::WinnerWait, 0, 0, 3000},
        {"winner screen",
         [this, toLastLevel] {
             toLastLevel();
             tank().fire("winner");
             waitMs(3000);
         },
         State::WinnerScreen},
        {"a new run after the winner",
         [this, toLastLevel] {
             toLastLevel();
             tank().fire("winner");
             waitMs(3000);
             ui().fire("startInterface_menu");
         },
         State::StartScreen},
        {"game over",
         [this] {
             // With the life number at 0 the next loss ends the game instead of bringing another
             // tank.
             play();
             tank().LifeNumber(0);
             lose(Loss::Fallen);
         },
         State::GameOver},
        {"game over, paused behind the screen",
         [this] {
             play();
             tank().LifeNumber(0);
             lose(Loss::TimedOut);
             ui().fire("pause");
         },
         State::GameOver},
        {"a new game after game over",
         [this] {
             play();
             tank().LifeNumber(0);
             lose(Loss::Broken);
             ui().fire("gameOverInterface_menu");
         },
         State::Playing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        journal.clear();
        boot();
        c.reach();
        const Main::FlowView view = main->flowView();
        // Compared by name, so that a failure prints the state's word instead of a bare enum
        // number.
        EXPECT_STREQ(Main::flowStateName(view.state), Main::flowStateName(c.state));
        EXPECT_NEAR(view.lifeWaitLeftMs, c.lifeLeft, 1e-9);
        EXPECT_NEAR(view.levelEndWaitLeftMs, c.levelEndLeft, 1e-9);
        EXPECT_NEAR(view.winnerWaitLeftMs, c.winnerLeft, 1e-9);
        // Asking is free of effects: the same answer again, and the same journal.
        const Journal before = journal;
        EXPECT_EQ(main->flowView().state, view.state);
        EXPECT_EQ(journal, before);
        // Taken off the display before the pointer is dropped, since a parent that still held this
        // Main would keep it running beside the next case's one.
        main->removeFromParent();
        main.reset();
    }
}

TEST_F(MainTest, BeforeTheFirstRunTheFlowIsLoading) {
    // Half of the bytes are there, so six frames pass without leaving the loading state. Main is
    // created directly here, because the test needs to see it before its first run.
    ctx.loaderInfo() = {.bytesLoaded = 1, .bytesTotal = 2};
    main = Main::create(std::make_unique<FakeFactory>(journal));
    frames(6);
    EXPECT_EQ(main->flowView().state, State::Loading);
    // Loaded now equals total, and three frames are enough to reach the start screen.
    ctx.loaderInfo().bytesLoaded = 2;
    frames(3);
    EXPECT_EQ(main->flowView().state, State::StartScreen);
}

}  // namespace
}  // namespace shelltest

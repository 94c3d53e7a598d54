// The game flow end to end: Main on the headless stage, driven by frames and by the events of
// the stand-in subsystems.
#include <algorithm>

#include "MainFixture.hpp"
#include "game/SoundManager.hpp"
#include "runtime/Stage.hpp"

namespace shelltest {
namespace {

using rolvanes::game::Main;
using rolvanes::game::SoundManager;

// Exact match on a whole entry, for checks where the order doesn't matter or an entry must be
// absent. Checks that care about order compare the journal itself.
bool contains(const Journal& j, const std::string& entry) {
    return std::find(j.begin(), j.end(), entry) != j.end();
}

// The order is part of the contract: model, tank, display and interface are initialized in that
// sequence, and the start screen comes last, once everything behind it exists.
TEST_F(MainTest, LoadsThenBuildsARunInOrderAndShowsTheStartScreen) {
    boot();
    const Journal expected = {"model.Initialize", "tank.Initialize", "display.Initialize",
                              "ui.Initialize", "ui.CreateStart"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(main->percent, 100);
    EXPECT_EQ(main->currentFrame(), 4);
    EXPECT_EQ(frame().PassNumber(), 0);
    EXPECT_EQ(frame().OverAllScore(), 0);
    EXPECT_EQ(plays("StartSound"), 1);
    // This is the repeat count asked for in the last sound record, not the number of starts: the
    // start music is started once and told to play 1000 times.
    EXPECT_EQ(audio().records().back().plays, 1000);
    runtime::Stage& stage = *ctx.stage();
    EXPECT_EQ(stage.scaleMode, runtime::StageScaleMode::ExactFit);
    EXPECT_EQ(stage.align, runtime::StageAlign::Top);
    EXPECT_EQ(stage.displayState, runtime::StageDisplayState::FullScreen);
}

TEST_F(MainTest, LoadingFramesAlternateUntilEverythingIsLoaded) {
    // One byte of three gives 33.3 percent, shown as 33, and the movie must hold short of frame 4
    // for as long as the total isn't reached.
    ctx.loaderInfo() = {.bytesLoaded = 1, .bytesTotal = 3};
    main = Main::create(std::make_unique<FakeFactory>(journal));
    // Twelve frames are far more than a finished load needs, so an interface still missing here
    // means the loader is really waiting and not just slow.
    frames(12);
    EXPECT_EQ(main->interface(), nullptr);
    EXPECT_EQ(main->percent, 33);
    EXPECT_LT(main->currentFrame(), 4);
    auto loading = main->getChild<runtime::DisplayObjectContainer>("loading");
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->getChild<runtime::TextField>("percentTxt")->text, "33%");

    // Completing the byte count is enough by itself: no event is fired, so the loading frames must
    // notice the change on their own within three frames.
    ctx.loaderInfo().bytesLoaded = 3;
    frames(3);
    ASSERT_NE(main->interface(), nullptr);
    EXPECT_EQ(main->currentFrame(), 4);
    EXPECT_FALSE(main->getChildByName("loading")) << "the loading screen leaves at frame 4";
}

TEST_F(MainTest, PlayFromTheStartOrTheHelpScreenStartsLevelZero) {
    // Both routes share one test because they must end in the same state. The clean-up at the
    // bottom of the loop lets the second pass count sounds and journal entries from zero.
    for (bool viaHelp : {false, true}) {
        SCOPED_TRACE(viaHelp ? "via help" : "direct");
        journal.clear();
        useHost();
        boot();
        mark();
        if (viaHelp) {
            ui().fire("startInterface_help");
            EXPECT_EQ(ui().top(), "Help");
            ui().fire("helpInterface_play");
        } else {
            ui().fire("startInterface_play");
        }
        const Journal tail = {"tank.Create 120,80", "model.Create", "display.Create",
                              "ui.CreateStateBar"};
        // Only the end of the journal is compared, since the help route can journal its screen
        // changes first. The size check keeps journal.end() - tail.size() from pointing before the
        // beginning.
        ASSERT_GE(journal.size(), tail.size());
        EXPECT_TRUE(std::equal(tail.begin(), tail.end(), journal.end() - tail.size()));
        EXPECT_EQ(ui().top(), "");
        EXPECT_EQ(host->count("showKeyboard"), 1);
        EXPECT_EQ(playing("StartSound"), 0);
        EXPECT_EQ(playing("GameSound"), 1);
        EXPECT_EQ(plays("GameSound"), 1);
        EXPECT_TRUE(ui().clockRunning());
        main->removeFromParent();
        main.reset();
        audio().clear();
    }
}

TEST_F(MainTest, EachWayOfLosingALifeCostsOneAndPlacesANewTank) {
    // waits tells whether the loss goes through the 3000 ms delay before the life is taken. A
    // time-out has no such delay and takes the life at once.
    struct Case {
        const char* name;
        Loss how;
        bool waits;
    };
    for (const Case& c : {Case{"broken", Loss::Broken, true}, Case{"fallen", Loss::Fallen, true},
                          Case{"timed out", Loss::TimedOut, false}}) {
        SCOPED_TRACE(c.name);
        journal.clear();
        boot();
        play();
        // The scene, stars and seconds get values a fresh level wouldn't have, so the checks below
        // can tell what a lost life resets (the scene position) from what it keeps (stars and
        // seconds).
        frame().MoveGameSceneTo(-900, 0);
        tank().StarNumber(2);
        ui().TimeNumber(30);
        mark();
        if (c.how == Loss::Broken) tank().Health(0);
        if (c.how == Loss::Fallen) tank().fire("dropCliff");
        if (c.waits) {
            // 2900 ms and then 100 ms bracket the delay: at 2900 the count is still 10, at 3000 it
            // has dropped to 9.
            waitMs(2900);
            EXPECT_EQ(tank().LifeNumber(), 10) << "the next tank comes only after 3000 ms";
            waitMs(100);
        } else {
            lose(Loss::TimedOut);
        }
        EXPECT_EQ(tank().LifeNumber(), 9);
        // A lost life updates the display and resets the interface but has no model.Update, unlike
        // a restart or a change of level. A broken tank journals one entry more, ahead of the
        // rest.
        Journal expected = {"tank.Destroy", "tank.Create 120,80", "display.Update", "ui.Reset"};
        if (c.how == Loss::Broken) expected.insert(expected.begin(), "tank.Mar");
        EXPECT_EQ(journal, expected);
        EXPECT_EQ(frame().GameSceneObj()->x, 0);
        EXPECT_EQ(tank().StarNumber(), 2) << "stars of the level go on counting";
        // The clock may have run on during the loss, so 30 is a lower bound and not an exact
        // value.
        EXPECT_GE(ui().TimeNumber(), 30) << "so do its seconds";
        if (c.how == Loss::Broken) {
            EXPECT_EQ(plays("TankBrokenSound"), 1);
            EXPECT_EQ(plays("PatchSound"), 1);
        }
        main->removeFromParent();
        main.reset();
        audio().clear();
    }
}

TEST_F(MainTest, ATimeOutInsideTheWaitAfterALossCostsOneLifeOnly) {
    // Both losses that start a delay are tried, because a time-out can overtake either of them.
    for (const char* loss : {"dead", "dropCliff"}) {
        SCOPED_TRACE(loss);
        journal.clear();
        boot();
        play();
        // The level's clock runs for 120 seconds, so this leaves one second of it.
        waitMs(119000);
        // The comparison goes through std::string because == on two const char pointers would
        // compare addresses, not text.
        if (std::string(loss) == "dead")
            tank().Health(0);
        else
            tank().fire("dropCliff");
        waitMs(1000);  // the clock runs out one second into the wait
        EXPECT_EQ(tank().LifeNumber(), 9);
        // The delay began one second before the time-out and has two seconds left, so 3000 ms
        // carries the test safely past its end.
        waitMs(3000);
        EXPECT_EQ(tank().LifeNumber(), 9) << "the wait's own expiry must not take another life";
        // One creation comes from play() and one from the time-out's replacement. A third would
        // mean that the delay had placed a tank as well.
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "tank.Create 120,80"), 2);
        main->removeFromParent();
        main.reset();
    }
}

// Ten lives mean eleven tanks: ten losses bring the count from 10 to 0 with play going on, and the
// loss at 0 is the one that ends the game.
TEST_F(MainTest, TheEleventhTankLostEndsTheGame) {
    boot();
    play();
    // Even turns break the tank and odd turns drop it, five of each, so both delayed losses are
    // shown to count down alike.
    for (int lost = 0; lost < 10; ++lost) lose(lost % 2 ? Loss::Fallen : Loss::Broken);
    EXPECT_EQ(tank().LifeNumber(), 0);
    EXPECT_EQ(ui().top(), "");
    tank().StarNumber(3);
    ui().TimeNumber(40);
    frame().OverAllScore(500);
    mark();
    lose(Loss::Broken);
    EXPECT_EQ(ui().top(), "GameOver");
    EXPECT_EQ(ui().TimeNumber(), 43) << "the clock ran on through the wait";
    // Game over counts the level too: 3 stars give 300 and 43 seconds cost 430, so 500 becomes
    // 370.
    EXPECT_EQ(frame().OverAllScore(), 500 + 300 - 430);
    EXPECT_FALSE(ui().clockRunning());
    EXPECT_FALSE(contains(journal, "tank.Destroy")) << "the last tank stays where it is";
    EXPECT_TRUE(contains(journal, "tank.DestroyEvent")) << "but answers no keys";
    EXPECT_EQ(plays("GameOverSound"), 1);
}

// A time-out ends the game with the tank's health untouched, so the tank can still report a fall,
// a level end or a break behind the game-over screen. None of these may count the score again.
TEST_F(MainTest, AWholeLastTankCannotEndTheGameTwice) {
    boot();
    play();
    tank().LifeNumber(0);
    lose(Loss::TimedOut);
    ASSERT_EQ(ui().top(), "GameOver");
    const int score = frame().OverAllScore();
    tank().fire("dropCliff");
    tank().fire("overpass");
    tank().Health(0);
    // 4000 ms outlasts the 3000 ms delay, so a loss or level end wrongly accepted above would have
    // shown itself by now.
    waitMs(4000);
    EXPECT_EQ(frame().OverAllScore(), score);
    EXPECT_EQ(plays("GameOverSound"), 1);
    EXPECT_EQ(ui().top(), "GameOver");
}

TEST_F(MainTest, APassedLevelsClockCannotCostALife) {
    boot();
    play();
    tank().fire("overpass");
    // Pause and resume in the wait set the level's clock going again.
    ui().fire("pause");
    ui().fire("cancelPause");
    // 125 seconds cover both the 3-second wait for the summary and the whole 120-second clock that
    // the resume restarted.
    waitMs(125000);
    EXPECT_EQ(ui().top(), "Balance");
    EXPECT_EQ(tank().LifeNumber(), 10);
    ui().fire("balanceInterface_play");
    lose(Loss::TimedOut);
    EXPECT_EQ(tank().LifeNumber(), 9) << "the next level's clock counts as usual";
}

TEST_F(MainTest, ALossInTheFrameThatPassesTheLevelCostsNothing) {
    // The tank's check reports a fall (or a break) before the level's end in the same frame when
    // the tank drops off the end fast. With the last tank, a loss left waiting used to end the
    // game under the summary, or count the last level twice before the winner screen.
    struct Case {
        const char* loss;
        int level, lives;
        const char* screen;
    };
    // Level 11 is the last one and leads to the winner screen, the others to the summary. The rows
    // with 0 lives are the ones where a loss still waiting would end the game instead of costing a
    // life.
    for (const Case& c : {Case{"dropCliff", 5, 3, "Balance"}, Case{"dead", 5, 0, "Balance"},
                          Case{"dropCliff", 11, 0, "Winner"}, Case{"dead", 11, 2, "Winner"}}) {
        SCOPED_TRACE(std::string(c.loss) + " on level " + std::to_string(c.level));
        journal.clear();
        boot();
        play();
        frame().PassNumber(c.level);
        frame().OverAllScore(1000);
        tank().LifeNumber(c.lives);
        tank().StarNumber(4);
        ui().TimeNumber(20);
        mark();
        if (std::string(c.loss) == "dead")
            tank().Health(0);
        else
            tank().fire("dropCliff");
        // On the last level the winner event comes before overpass in the same frame, and the
        // order matters: winner has to silence the overpass that follows.
        if (c.level == 11) tank().fire("winner");
        tank().fire("overpass");
        waitMs(3000);
        EXPECT_EQ(ui().top(), c.screen);
        EXPECT_EQ(tank().LifeNumber(), c.lives);
        EXPECT_FALSE(contains(journal, "tank.Create 120,80")) << "no new tank behind the screen";
        EXPECT_FALSE(contains(journal, "ui.CreateGameOver"));
        EXPECT_EQ(plays("GameOverSound"), 0);
        // Overpass stops the clock at 20, while winner lets it run through the 3-second wait. The
        // scores are therefore 1000 + 400 - 200 = 1200 and 1000 + 400 - 230 = 1170.
        const int seconds = c.level == 11 ? 23 : 20;  // the winner's wait counts its seconds
        EXPECT_EQ(frame().OverAllScore(), 1000 + 400 - seconds * 10) << "counted once";
        // Nothing left waiting goes off later either.
        waitMs(5000);
        EXPECT_EQ(tank().LifeNumber(), c.lives);
        EXPECT_EQ(ui().top(), c.screen);
        main->removeFromParent();
        main.reset();
        audio().clear();
    }
}

TEST_F(MainTest, ATankLostBehindTheSummaryCostsNoLife) {
    boot();
    play();
    tank().fire("overpass");
    waitMs(3000);
    ASSERT_EQ(ui().top(), "Balance");
    tank().Health(0);  // a bomb beyond the end, say
    // A loss accepted behind the summary would take its life when this delay ends. The same wait
    // is repeated on the next level, in case the loss was merely held back.
    waitMs(3000);
    EXPECT_EQ(tank().LifeNumber(), 10);
    ui().fire("balanceInterface_play");
    waitMs(3000);
    EXPECT_EQ(tank().LifeNumber(), 10) << "nor on the next level";
    EXPECT_EQ(frame().PassNumber(), 1);
}

TEST_F(MainTest, RestartAfterGameOverKeepsTheScoreAndStartsLevelZeroWithTenLives) {
    useHost();
    boot();
    play();
    // The summary's play event moves on a level by itself, without an overpass first, which is a
    // short way to get off level 0. The return to level 0 below then means something.
    ui().fire("balanceInterface_play");  // on to level 1 first
    tank().LifeNumber(0);
    tank().StarNumber(4);
    frame().OverAllScore(1000);
    lose(Loss::Fallen);
    ASSERT_EQ(ui().top(), "GameOver");
    // Taken after game over has counted the level, so the comparison below shows that the restart
    // itself neither clears nor changes the total.
    const int score = frame().OverAllScore();
    host->calls.clear();
    mark();
    ui().fire("gameOverInterface_menu");
    const std::vector<std::string> hostCalls = {"hideKeyboard", "showHalfAd", "showKeyboard"};
    EXPECT_EQ(host->calls, hostCalls);
    EXPECT_EQ(ui().top(), "");
    EXPECT_EQ(frame().OverAllScore(), score);
    EXPECT_EQ(frame().PassNumber(), 0);
    EXPECT_EQ(tank().LifeNumber(), 10);
    EXPECT_EQ(tank().StarNumber(), 0);
    EXPECT_EQ(ui().TimeNumber(), 0);
    // Here the new tank is created before the model and display are updated. Going on to the next
    // level does it the other way round and creates the tank last.
    const Journal expected = {"ui.RemoveGameOver", "tank.Destroy",   "tank.Create 120,80",
                              "model.Update",      "display.Update", "ui.Reset"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(plays("GameSound"), 2) << "the game music comes back";
    // The game goes on as usual.
    lose(Loss::Broken);
    EXPECT_EQ(tank().LifeNumber(), 9);
}

TEST_F(MainTest, LevelEndAddsTheLevelScoreAndShowsTheSummaryAfterTheWait) {
    // The level score is 100 per star less 10 per second, added to the running total: 12 stars in
    // 30 s give 1200 - 300 = 900. The total may go below zero, as in 100 + 200 - 450 = -150.
    struct Case {
        int stars, seconds, before, after;
    };
    for (const Case& c : {Case{12, 30, 0, 900}, Case{2, 45, 100, -150}, Case{3, 47, 1200, 1030},
                          Case{0, 0, 7, 7}}) {
        SCOPED_TRACE(std::to_string(c.stars) + " stars in " + std::to_string(c.seconds) + " s");
        journal.clear();
        useHost();
        boot();
        play();
        frame().OverAllScore(c.before);
        tank().StarNumber(c.stars);
        ui().TimeNumber(c.seconds);
        tank().fire("overpass");
        // The stopped clock keeps the 3-second wait out of the score, so the seconds set above are
        // exactly the ones counted.
        EXPECT_FALSE(ui().clockRunning());
        waitMs(2900);
        EXPECT_EQ(ui().top(), "");
        waitMs(100);
        EXPECT_EQ(ui().top(), "Balance");
        EXPECT_EQ(frame().OverAllScore(), c.after);

        host->calls.clear();
        mark();
        ui().fire("balanceInterface_play");
        // The old tank goes before the level data changes and the new one comes after the
        // interface is reset. The host is asked for the keyboard but, unlike after game over, for
        // no advert.
        const Journal expected = {"ui.RemoveBalance", "tank.Destroy", "model.Update",
                                  "display.Update",   "ui.Reset",     "tank.Create 120,80"};
        EXPECT_EQ(journal, expected);
        EXPECT_EQ(host->calls, std::vector<std::string>{"showKeyboard"});
        EXPECT_EQ(frame().PassNumber(), 1);
        EXPECT_EQ(tank().StarNumber(), 0);
        EXPECT_EQ(ui().TimeNumber(), 0);
        EXPECT_EQ(frame().GameSceneObj()->x, 0);
        EXPECT_TRUE(ui().clockRunning());
        main->removeFromParent();
        main.reset();
    }
}

TEST_F(MainTest, TheLastLevelShowsTheWinnerScreenWithTheWaitCountedAndNoSummary) {
    boot();
    play();
    frame().PassNumber(11);
    frame().OverAllScore(2000);
    tank().StarNumber(5);
    ui().TimeNumber(60);
    mark();
    tank().fire("winner");
    tank().fire("overpass");  // the same frame; must not be heard any more
    EXPECT_EQ(plays("WinnerSound"), 1);
    EXPECT_TRUE(ui().clockRunning());
    // Events that end with the level are no longer heard.
    display().fire("getStar");
    ui().fire("timeOut");
    tank().Health(0);
    waitMs(3000);
    EXPECT_EQ(ui().top(), "Winner");
    EXPECT_EQ(tank().StarNumber(), 5);
    EXPECT_EQ(ui().TimeNumber(), 60 + 3);
    // 5 stars give 500 and 63 seconds cost 630, so 2000 becomes 1870.
    EXPECT_EQ(frame().OverAllScore(), 2000 + 500 - 630) << "the wait's seconds count";
    // Pause stays heard.
    ui().fire("pause");
    const Journal expected = {"ui.CreateWinner", "tank.Destroy", "model.Clear",
                              "display.Destroy", "tank.Pause",   "ui.Pause"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(plays("StarSound"), 0);
    EXPECT_EQ(tank().LifeNumber(), 10);
    // The overpass fired along with winner would have brought up a summary after its own wait,
    // which is long over by the end of this one.
    waitMs(5000);
    EXPECT_FALSE(contains(journal, "ui.CreateBalance"));
}

TEST_F(MainTest, AfterTheLastLevelOnlyPauseSoundStartupAndReplayAreStillHeard) {
    boot();
    play();
    frame().PassNumber(11);
    tank().fire("winner");
    waitMs(3000);
    ASSERT_EQ(ui().top(), "Winner");
    // The winner event is fired again below, so its sound is compared with the count so far and
    // not with a fixed number.
    const int winnerSounds = plays("WinnerSound");
    mark();
    for (const char* e : {"startInterface_play", "startInterface_help", "helpInterface_play",
                          "gameOverInterface_menu", "balanceInterface_play", "timeOut"})
        ui().fire(e);
    for (const char* e : {"dead", "dropCliff", "overpass", "winner"}) tank().fire(e);
    for (const char* e : {"getStar", "getBomb", "getJerrican"}) display().fire(e);
    waitMs(4000);
    // An empty journal after a wait longer than the 3000 ms delay shows that the events neither
    // acted at once nor started anything for later.
    EXPECT_EQ(journal, Journal{});
    EXPECT_EQ(plays("WinnerSound"), winnerSounds);
    for (const char* sound : {"StarSound", "BombSound", "JerricanSound", "TankBrokenSound"})
        EXPECT_EQ(plays(sound), 0) << sound;

    ui().fire("pause");
    ui().fire("cancelPause");
    const Journal paused = {"tank.Pause", "ui.Pause", "tank.CancelPause", "ui.CancelPause"};
    EXPECT_EQ(journal, paused);
    ui().fire("soundOff");
    EXPECT_FALSE(SoundManager::GameSoundOnOff);
    ui().fire("soundOn");
    EXPECT_EQ(playing("GameSound"), 1);
    tank().fire("startup");
    EXPECT_EQ(plays("StartupSound"), 1);
    ui().fire("startInterface_menu");
    EXPECT_EQ(ui().top(), "Start") << "a new run";
}

TEST_F(MainTest, ReplayAfterTheWinnerScreenStartsANewRunFromNothing) {
    boot();
    play();
    frame().PassNumber(11);
    frame().OverAllScore(2000);
    tank().LifeNumber(4);
    tank().fire("winner");
    waitMs(3000);
    ASSERT_EQ(ui().top(), "Winner");
    // oldTank is only compared as an address, and oldUi is read only before the next frame,
    // because the old run's objects are destroyed during the replay.
    const auto* oldTank = main->tank();
    const auto oldScene = frame().GameSceneObj();
    FakeInterface& oldUi = ui();
    ASSERT_TRUE(oldUi.clockRunning()) << "the clock runs on behind the winner screen";
    mark();
    ui().fire("startInterface_menu");
    EXPECT_FALSE(oldUi.clockRunning()) << "the old run's clock stops at once";
    frames(1);
    EXPECT_NE(main->tank(), oldTank);
    EXPECT_FALSE(oldScene->parent()) << "the old run's layers are off the display";
    EXPECT_EQ(main->numChildren(), 4);
    EXPECT_TRUE(contains(journal, "ui.~"));
    EXPECT_TRUE(contains(journal, "tank.~"));
    EXPECT_EQ(ui().top(), "Start");
    EXPECT_EQ(frame().OverAllScore(), 0);
    EXPECT_EQ(frame().PassNumber(), 0);
    EXPECT_EQ(tank().LifeNumber(), 10);
    EXPECT_EQ(plays("StartSound"), 2);
    // Nothing of the old run goes on: its clock, once due, would have said "timeOut".
    mark();
    // 130 seconds exceed the 120-second clock. The new run is still on its start screen with its
    // clock not started, so any entry here would come from the old run.
    waitMs(130000);
    EXPECT_TRUE(journal.empty());
}

TEST_F(MainTest, PickupsChangeStarsAndHealthWithinTheirBounds) {
    boot();
    play();
    struct Case {
        int before;
        const char* event;
        int after;
    };
    // A bomb takes 10 and a jerrican adds 20, held between 0 and 100: 5 - 10 stops at 0 and 90 +
    // 20 at 100. The rows 10 and 80 land exactly on the bounds.
    for (const Case& c : {Case{50, "getBomb", 40}, Case{10, "getBomb", 0}, Case{5, "getBomb", 0},
                          Case{50, "getJerrican", 70}, Case{80, "getJerrican", 100},
                          Case{90, "getJerrican", 100}}) {
        SCOPED_TRACE(std::to_string(c.before) + " " + c.event);
        // Some rows leave the tank dead, so each starts with a newly created one. No time passes
        // in this test, so the delays begun by those deaths never run out.
        tank().Create(120, 80);
        tank().deadCount = 0;
        tank().Health(c.before);
        display().fire(c.event);
        EXPECT_EQ(tank().Health(), c.after);
        // Reaching zero must report the death exactly once, whether health lands on 0 or is cut
        // off there.
        EXPECT_EQ(tank().deadCount, c.after == 0 ? 1 : 0);
    }
    EXPECT_EQ(plays("BombSound"), 3);
    EXPECT_EQ(plays("JerricanSound"), 3);
    display().fire("getStar");
    display().fire("getStar");
    EXPECT_EQ(tank().StarNumber(), 2);
    EXPECT_EQ(plays("StarSound"), 2);
    tank().fire("startup");
    EXPECT_EQ(plays("StartupSound"), 1);
}

TEST_F(MainTest, MusicSwitchedOffStaysOffAcrossLevelsRestartsAndRuns) {
    boot();
    play();
    ui().fire("soundOff");
    // The switch is a static of SoundManager and not part of a run, which is why it can outlast
    // level changes, restarts and replays.
    EXPECT_FALSE(SoundManager::GameSoundOnOff);
    EXPECT_EQ(playing("GameSound"), 0);
    ui().fire("balanceInterface_play");
    tank().LifeNumber(0);
    lose(Loss::Broken);
    ui().fire("gameOverInterface_menu");
    // The next level and the restart after game over would both be occasions to start the music
    // again, so a count still at 1 shows that they respect the switch.
    EXPECT_EQ(plays("GameSound"), 1) << "only the first one, before the switch";
    EXPECT_EQ(playing("GameSound"), 0);

    frame().PassNumber(11);
    tank().fire("winner");
    waitMs(3000);
    ui().fire("startInterface_menu");
    frames(1);
    ui().fire("startInterface_play");
    EXPECT_EQ(plays("GameSound"), 1);
    EXPECT_EQ(playing("GameSound"), 0);

    ui().fire("soundOn");
    // Switching the sound on starts the music at once, without waiting for the next level or run.
    EXPECT_EQ(plays("GameSound"), 2);
    EXPECT_EQ(playing("GameSound"), 1);
}

TEST_F(MainTest, PracticeStartsEveryRunOnItsLevelAndLeavesTheFlowAsItIs) {
    // The practice level applies when a run is built, at boot and on replay from the winner
    // screen. The restart after game over stays within the same run and goes to level 0.
    boot({.startLevel = 7});
    EXPECT_EQ(frame().PassNumber(), 7);
    play();
    ui().fire("balanceInterface_play");
    EXPECT_EQ(frame().PassNumber(), 8);
    tank().LifeNumber(0);
    lose(Loss::Fallen);
    ui().fire("gameOverInterface_menu");
    EXPECT_EQ(frame().PassNumber(), 0) << "a new game after game over starts at level 0";
    frame().PassNumber(11);
    tank().fire("winner");
    waitMs(3000);
    ui().fire("startInterface_menu");
    EXPECT_EQ(frame().PassNumber(), 7);
}

TEST_F(MainTest, EveryNewRunIsAnnouncedWithItsObjects) {
    std::vector<const rolvanes::game::ITank*> tanks;
    // The callback runs once the run's objects are in place, so m.tank() is already the new tank.
    // It is called for the replay as well as for the first run.
    boot({.runStarted = [&tanks](Main& m) { tanks.push_back(m.tank()); }});
    ASSERT_EQ(tanks.size(), 1u);
    EXPECT_EQ(tanks[0], main->tank());
    play();
    frame().PassNumber(11);
    tank().fire("winner");
    waitMs(3000);
    ui().fire("startInterface_menu");
    ASSERT_EQ(tanks.size(), 2u);
    EXPECT_EQ(tanks[1], main->tank());
}

TEST_F(MainTest, PauseFreezesTheTankAndTheClock) {
    boot();
    play();
    mark();
    ui().fire("pause");
    waitMs(5000);
    EXPECT_EQ(ui().TimeNumber(), 0);
    ui().fire("cancelPause");
    waitMs(2000);
    // Two seconds and not seven: the five spent paused are left out, and the clock resumes where
    // it stopped.
    EXPECT_EQ(ui().TimeNumber(), 2);
    const Journal expected = {"tank.Pause", "ui.Pause", "tank.CancelPause", "ui.CancelPause"};
    EXPECT_EQ(journal, expected);
}

}  // namespace
}  // namespace shelltest

// The five screens: made on first use and reused, their texts, their buttons reaching Main
// through the current interface, Enter on the main button, and the guarded host calls.
#include <functional>

#include "InterfaceFixture.hpp"
#include "game/Interface/GameInterface.hpp"
#include "game/Interface/TimeText.hpp"
#include "runtime/Keyboard.hpp"
#include "runtime/Stage.hpp"

namespace uitest {
namespace {

using rolvanes::game::GameInterface;
using rolvanes::game::Interface;
using rolvanes::game::TimeText;

// Minutes get a fixed "0" in front rather than being padded to two digits, so 754 s = 12 * 60 + 34
// reads "012:34" and 600 s reads "010:00". A negative count reads as zero.
TEST(TimeTextTest, WritesMinutesWithTheirLeadingZeroAndTwoDigitSeconds) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{120, "02:00"}, {119, "01:59"}, {65, "01:05"},   {60, "01:00"},   {59, "00:59"},
                 {9, "00:09"},   {0, "00:00"},   {600, "010:00"}, {754, "012:34"}, {-3, "00:00"}};
    for (const auto& c : cases) EXPECT_EQ(TimeText(c.seconds), c.text) << c.seconds << " s";
}

class ScreensTest : public InterfaceTest {
  protected:
    // Goes through ui on each call, so it needs a live ui. The last test resets ui and looks at a
    // layer it fetched beforehand.
    GameInterface& screens() { return *ui->gameInterface(); }
    // The screens in the interface layer, bottom to top.
    std::vector<const runtime::DisplayObject*> shown() {
        // Plain pointers that own nothing: the tests compare them by identity and order, so a copy
        // of a screen or a duplicate entry would fail.
        std::vector<const runtime::DisplayObject*> out;
        for (const auto& c : screens().container->children()) out.push_back(c.get());
        return out;
    }
};

TEST_F(ScreensTest, LevelSummaryShowsStarsElapsedTimeHealthAndTheScoreWithTheLevelAdded) {
    ui->CreateStateBar();
    tank.starNumber = 3;
    tank.health = 64;
    ui->TimeNumber(47);
    // 1200 + 300 for the three stars - 470 for the 47 seconds = 1030, the figure expected in
    // scoreTxt below. The total has to be set before the screen is created.
    gameBase.OverAllScore(1200 + 3 * 100 - 47 * 10);  // Main adds the level score first

    ui->CreateBalanceInterface();

    const auto& summary = *screens().balanceInterface;
    // The two bytes are the UTF-8 multiplication sign. The digit sits in a literal of its own
    // because a hex escape takes in every hex digit that follows, so "\x973" would swallow the 3.
    EXPECT_EQ(text(summary, "starTxt"),
              "\xC3\x97"
              "3");
    EXPECT_EQ(text(summary, "timeTxt"), "00:47");
    EXPECT_EQ(text(summary, "healthTxt"), "64");
    EXPECT_EQ(text(summary, "scoreTxt"), "1030");
    // The whole list is compared, so a third request or the two in the other order fails as well.
    EXPECT_EQ(host->requests(), (std::vector<std::string>{"hideKeyboard", "showHalfAd"}));
    EXPECT_EQ(summary.stage(), context.stage().get());
}

TEST_F(ScreensTest, LevelSummaryWithoutAHostIsStillBuiltAndOnlyLogs) {
    host->missing = true;
    tank.starNumber = 7;
    ui->CreateBalanceInterface();
    EXPECT_TRUE(logged("hidekey show had"));
    // ASSERT rather than EXPECT, since the lines below dereference the pointer.
    ASSERT_TRUE(screens().balanceInterface);
    EXPECT_EQ(text(*screens().balanceInterface, "starTxt"),
              "\xC3\x97"
              "7");
    EXPECT_EQ(shown(),
              (std::vector<const runtime::DisplayObject*>{screens().balanceInterface.get()}));
}

TEST_F(ScreensTest, TheSecondSummaryOfARunIsTheSameObjectWithNewTexts) {
    ui->CreateStateBar();
    tank.starNumber = 2;
    gameBase.OverAllScore(150);
    ui->CreateBalanceInterface();
    // Owns nothing. It can still be read after the removal below because the balanceInterface slot
    // keeps the screen alive while it is off the display.
    const runtime::MovieClip* first = screens().balanceInterface.get();
    ui->RemoveBalanceInterface();
    EXPECT_EQ(first->parent(), nullptr);

    tank.starNumber = 5;
    tank.health = 12;
    ui->TimeNumber(754);
    // Unlike a time, a negative score is not cut off at zero: the text keeps its minus sign.
    gameBase.OverAllScore(-90);
    ui->CreateBalanceInterface();

    EXPECT_EQ(screens().balanceInterface.get(), first);
    EXPECT_EQ(text(*first, "starTxt"),
              "\xC3\x97"
              "5");
    EXPECT_EQ(text(*first, "timeTxt"), "012:34");
    EXPECT_EQ(text(*first, "healthTxt"), "12");
    EXPECT_EQ(text(*first, "scoreTxt"), "-90");
}

TEST_F(ScreensTest, ScreensAreMadeOnFirstUseAndShowingAgainPutsTheSameOneOnTop) {
    EXPECT_FALSE(screens().startInterface);
    ui->CreateStartInterface();
    ui->CreateHelpInterface();
    const auto* start = screens().startInterface.get();
    const auto* help = screens().helpInterface.get();
    EXPECT_EQ(shown(), (std::vector<const runtime::DisplayObject*>{start, help}));
    EXPECT_TRUE(
        logged("start screen: container Sprite stage Stage parent Sprite screen stage Stage"));

    // The start screen is still in the layer beneath the help screen. Creating it again moves it
    // to the end of the child list, and the list stays at two entries.
    ui->CreateStartInterface();
    EXPECT_EQ(shown(), (std::vector<const runtime::DisplayObject*>{help, start}));
    EXPECT_EQ(ui->ScreenOnTop(), "StartInterface");
    ui->RemoveStartInterface();
    ui->RemoveHelpInterface();
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(ui->ScreenOnTop(), "");
    // Removal took the screen out of the layer but left its slot filled, so this call must bring
    // back the same object.
    ui->CreateStartInterface();
    EXPECT_EQ(screens().startInterface.get(), start);
}

TEST_F(ScreensTest, GameOverAndWinnerShowTheOverallScore) {
    // The score goes in before the screen is created, and the text is read straight after with no
    // frame run in between, so the create call itself has to write it.
    gameBase.OverAllScore(-250);
    ui->CreateGameOverInterface();
    EXPECT_EQ(text(*screens().gameOverInterface, "scoreTxt"), "-250");
    gameBase.OverAllScore(14870);
    ui->CreateWinnerInterface();
    EXPECT_EQ(text(*screens().winnerInterface, "scoreTxt"), "14870");
}

// Each button, clicked where the player sees it, with what Main hears on the current interface.
struct ButtonCase {
    const char* screen;
    const char* button;
    const char* event;  // null: no event
};

class ButtonsTest : public ScreensTest {
  protected:
    // The comma operator runs the create call before the slot is read, which matters on first use,
    // when the slot is still empty. A name that matches none of the four tests gives the winner
    // screen, so a mistyped one does not fail by itself.
    std::shared_ptr<runtime::MovieClip> show(const std::string& which) {
        if (which == "start") return ui->CreateStartInterface(), screens().startInterface;
        if (which == "help") return ui->CreateHelpInterface(), screens().helpInterface;
        if (which == "balance") return ui->CreateBalanceInterface(), screens().balanceInterface;
        if (which == "gameOver") return ui->CreateGameOverInterface(), screens().gameOverInterface;
        return ui->CreateWinnerInterface(), screens().winnerInterface;
    }
};

TEST_F(ButtonsTest, EveryButtonReachesMainThroughTheCurrentInterface) {
    const ButtonCase cases[] = {
        {"start", "playBut", "startInterface_play"},
        {"start", "helpBut", "startInterface_help"},
        {"help", "playBut", "helpInterface_play"},
        {"balance", "startBut", "balanceInterface_play"},
        {"gameOver", "returnBut", "gameOverInterface_menu"},
        {"winner", "replayBut", "startInterface_menu"},
    };
    // No screen is removed between cases; each show puts its own on top, where the click can reach
    // it. "start" comes up twice, so a second set of listeners added on reshowing would make its
    // helpBut event be heard twice.
    for (const auto& c : cases) {
        heard.clear();
        auto screen = show(c.screen);
        auto button = child(*screen, c.button);
        // The middle of the button's box is tested for the hand cursor, with the bounds taken in
        // the same coordinates that handCursorAt uses.
        const auto r = button->getBounds(nullptr);
        EXPECT_TRUE(context.stage()->handCursorAt(r.x + r.width / 2, r.y + r.height / 2))
            << c.screen << "." << c.button;
        click(*button);
        EXPECT_EQ(heard, std::vector<std::string>{c.event}) << c.screen << "." << c.button;
    }
}

TEST_F(ButtonsTest, ButtonsOfAnOlderRunsScreenSpeakToTheNewestInterface) {
    ui->CreateWinnerInterface();
    auto replay = child(*screens().winnerInterface, "replayBut");
    // The new run becomes the current interface while ui still holds the old one. The button was
    // fetched from the old run's screen, yet its event must arrive at next and not in heard.
    auto next = newRun();
    std::vector<std::string> heardByNext;
    next->addEventListener("startInterface_menu", this,
                           [&](runtime::Event& e) { heardByNext.push_back(e.type()); });
    click(*replay);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(heardByNext, std::vector<std::string>{"startInterface_menu"});
}

TEST_F(ButtonsTest, RemovedScreensNoLongerListenAndKeepTheirSlot) {
    auto start = show("start");
    auto play = child(*start, "playBut");
    ui->RemoveStartInterface();
    // Dispatched directly on the button, because a removed screen has no place on the stage to
    // click. Silence therefore proves the listener is gone, not merely that the button is out of
    // reach.
    play->dispatchEvent(runtime::MouseEvent(runtime::MouseEvent::CLICK, 0, 0));
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(screens().startInterface, start);
}

TEST_F(ButtonsTest, LeaderboardButtonsAskTheHostAndChangeNothingOnScreen) {
    gameBase.OverAllScore(1030);
    auto start = show("start");
    click(*child(*start, "highBut"));
    for (const char* which : {"gameOver", "winner"}) {
        auto screen = show(which);
        click(*child(*screen, "submitBut"));
        EXPECT_EQ(text(*screen, "scoreTxt"), "1030");
        EXPECT_EQ(screen->parent(), screens().container.get());
    }
    EXPECT_TRUE(heard.empty());
    // One request from highBut, then a submit and a table request from each of the two end
    // screens: 1 + 2 * 2 = 5.
    EXPECT_EQ(host->requests(),
              (std::vector<std::string>{"showLeaderboard", "submitScore 1030", "showLeaderboard",
                                        "submitScore 1030", "showLeaderboard"}));
    EXPECT_TRUE(logged("submit score 1030"));
}

// A game's score is one entry in the table: on each showing of the screen the first click
// commits it, later clicks only show the table; a commit the host refused may be tried again.
TEST_F(ButtonsTest, SubmitCommitsTheScoreOncePerShowingOfTheScreen) {
    for (const char* which : {"gameOver", "winner"}) {
        SCOPED_TRACE(which);
        host->calls.clear();
        gameBase.OverAllScore(1030);
        auto screen = show(which);
        click(*child(*screen, "submitBut"));
        // The second click of the same showing adds only a showLeaderboard, so two clicks make
        // three requests.
        click(*child(*screen, "submitBut"));
        EXPECT_EQ(host->requests(), (std::vector<std::string>{"submitScore 1030", "showLeaderboard",
                                                              "showLeaderboard"}));
        // The next game ends on the same screen object: its score goes in too.
        which == std::string("gameOver") ? ui->RemoveGameOverInterface()
                                         : ui->RemoveWinnerInterface();
        host->calls.clear();
        gameBase.OverAllScore(1200);
        show(which);
        click(*child(*screen, "submitBut"));
        EXPECT_EQ(host->requests(),
                  (std::vector<std::string>{"submitScore 1200", "showLeaderboard"}));
    }
    host->calls.clear();
    host->missing = true;
    // The game over screen was last shown in the loop, had its score committed and was not removed
    // since. A submit is still expected, so showing the screen again is enough to allow a new
    // commit.
    auto screen = show("gameOver");
    click(*child(*screen, "submitBut"));
    host->missing = false;
    click(*child(*screen, "submitBut"));
    // The refused click accounts for the first submitScore and asks for no table. The retry sends
    // the score again and then shows the table, all within one showing.
    EXPECT_EQ(host->requests(), (std::vector<std::string>{"submitScore 1200", "submitScore 1200",
                                                          "showLeaderboard"}));
    EXPECT_TRUE(heard.empty());
}

TEST_F(ButtonsTest, LeaderboardButtonsWithoutAHostOnlyLog) {
    host->missing = true;
    gameBase.OverAllScore(77);
    click(*child(*show("start"), "highBut"));
    click(*child(*show("gameOver"), "submitBut"));
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(logged("high"));
    EXPECT_TRUE(logged("submit score 77"));
    EXPECT_TRUE(logged("submit"));
}

TEST_F(ButtonsTest, EnterPressesTheMainButtonOfTheTopmostScreen) {
    const std::pair<const char*, const char*> cases[] = {
        {"start", "startInterface_play"},     {"help", "helpInterface_play"},
        {"balance", "balanceInterface_play"}, {"gameOver", "gameOverInterface_menu"},
        {"winner", "startInterface_menu"},
    };
    // Screens pile up from case to case, so by "winner" four others lie underneath. Exactly one
    // event per press shows that Enter reaches the top one alone.
    for (const auto& [which, event] : cases) {
        heard.clear();
        show(which);
        pressKey(runtime::Keyboard::ENTER);
        EXPECT_EQ(heard, std::vector<std::string>{event}) << which;
    }
}

TEST_F(ButtonsTest, EnterDoesNothingWithoutAScreenAndOtherKeysNeverPress) {
    pressKey(runtime::Keyboard::ENTER);
    show("start");
    for (int key : {runtime::Keyboard::SPACE, runtime::Keyboard::UP, runtime::Keyboard::ESCAPE})
        pressKey(key);
    EXPECT_TRUE(heard.empty());
    // The start screen still exists in its slot after this, so Enter has to depend on what is
    // shown and not on what has been made.
    ui->RemoveStartInterface();
    pressKey(runtime::Keyboard::ENTER);
    EXPECT_TRUE(heard.empty());
}

TEST_F(ButtonsTest, AReplacedRunNoLongerAnswersEnter) {
    show("gameOver");
    auto next = newRun();
    std::vector<std::string> heardByNext;
    next->addEventListener("gameOverInterface_menu", this,
                           [&](runtime::Event& e) { heardByNext.push_back(e.type()); });
    // Both lists must stay empty. A click on an old screen's button is passed to the newest
    // interface, but Enter for a replaced run is neither answered by it nor handed on.
    pressKey(runtime::Keyboard::ENTER);
    EXPECT_TRUE(heardByNext.empty());
    EXPECT_TRUE(heard.empty());
}

TEST_F(ButtonsTest, AFinishedRunLeavesNoScreenAndNoEnterListener) {
    show("start");
    // Fetched before the reset so that the layer can still be examined once ui is gone.
    auto layer = gameBase.InterfaceContainer();
    ui.reset();
    EXPECT_EQ(layer->numChildren(), 0);
    // Asks about KEY_DOWN listeners of any owner on the stage, so one left behind by another
    // object would fail this too.
    EXPECT_FALSE(context.stage()->hasEventListener(runtime::KeyboardEvent::KEY_DOWN));
}

}  // namespace
}  // namespace uitest

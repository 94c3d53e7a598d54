// The status bar: the level clock and its "timeOut", pausing and resetting it, the health bar and
// lives, and the two buttons with their frames and events.
#include <algorithm>

#include "InterfaceFixture.hpp"
#include "game/Interface/StateBar.hpp"
#include "runtime/Keyboard.hpp"
#include "runtime/Shape.hpp"
#include "runtime/Sprite.hpp"
#include "runtime/Stage.hpp"

namespace uitest {
namespace {

using rolvanes::game::StateBar;

class StateBarTest : public InterfaceTest {
  protected:
    StateBarTest() {
        ui->CreateStateBar();
        // Main's answer to the pause button.
        ui->addEventListener("pause", &gameBase, [this](runtime::Event&) { ui->Pause(); });
        ui->addEventListener("cancelPause", &gameBase,
                             [this](runtime::Event&) { ui->CancelPause(); });
    }
    StateBar& bar() { return *ui->stateBar(); }
    std::string clock() { return text(bar(), "playTimeTxt"); }
    runtime::MovieClip& button(const char* name) {
        return *std::static_pointer_cast<runtime::MovieClip>(child(bar(), name));
    }
    double barWidth() {
        auto indicator = std::static_pointer_cast<runtime::DisplayObjectContainer>(
            child(bar(), "healthIndicator"));
        return child(*indicator, "healthBar")->width();
    }
};

TEST_F(StateBarTest, TwoMinutesCountDownToTimeOutOnceAndTheClockStops) {
    std::vector<std::string> texts{clock()};
    for (int s = 1; s <= 120; ++s) {
        seconds(1);
        texts.push_back(clock());
    }
    EXPECT_EQ(texts.front(), "02:00");
    EXPECT_EQ(texts[1], "01:59");
    EXPECT_EQ(texts[55], "01:05");
    EXPECT_EQ(texts[111], "00:09");
    EXPECT_EQ(texts.back(), "00:00");
    EXPECT_EQ(heard, std::vector<std::string>{"timeOut"});
    EXPECT_EQ(ui->TimeNumber(), 120);

    seconds(10);
    EXPECT_EQ(heard, std::vector<std::string>{"timeOut"});
    EXPECT_FALSE(bar().Clock().running());
    EXPECT_EQ(clock(), "00:00");
}

TEST_F(StateBarTest, TimeOutComesOnlyAfterTheLastSecondTicks) {
    seconds(119);
    frames(29);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(clock(), "00:01");
    frames(1);
    EXPECT_EQ(heard, std::vector<std::string>{"timeOut"});
}

TEST_F(StateBarTest, PausedAtOneThirtyTheClockGoesOnFromThereAndCountsOnlyRunningSeconds) {
    seconds(30);
    ASSERT_EQ(clock(), "01:30");
    ui->Pause();
    seconds(20);
    EXPECT_EQ(clock(), "01:30");
    EXPECT_EQ(ui->TimeNumber(), 30);

    ui->CancelPause();
    frames(29);
    EXPECT_EQ(clock(), "01:30");  // a full second after the restart, not sooner
    frames(1);
    EXPECT_EQ(clock(), "01:29");
    EXPECT_EQ(ui->TimeNumber(), 31);

    // The 30 seconds before the pause still count towards the two minutes.
    seconds(88);
    EXPECT_TRUE(heard.empty());
    seconds(1);
    EXPECT_EQ(heard, std::vector<std::string>{"timeOut"});
}

TEST_F(StateBarTest, ResetShowsTwoMinutesAgainAndKeepsTheElapsedSeconds) {
    seconds(50);
    ui->Reset();
    EXPECT_EQ(clock(), "02:00");
    EXPECT_EQ(ui->TimeNumber(), 50);
    seconds(120);
    EXPECT_EQ(heard, std::vector<std::string>{"timeOut"});
    EXPECT_EQ(ui->TimeNumber(), 170);
}

TEST_F(StateBarTest, ResetWhilePausedRunsTheClockAndLeavesThePauseButtonOnFrameTwo) {
    click(button("pauseBut"));
    ASSERT_EQ(heard, std::vector<std::string>{"pause"});
    EXPECT_EQ(button("pauseBut").currentFrame(), 2);

    ui->Reset();
    seconds(3);
    EXPECT_EQ(clock(), "01:57");
    EXPECT_EQ(button("pauseBut").currentFrame(), 2);

    click(button("pauseBut"));
    EXPECT_EQ(heard, (std::vector<std::string>{"pause", "cancelPause"}));
    EXPECT_EQ(button("pauseBut").currentFrame(), 1);
}

TEST_F(StateBarTest, AClockThatRanOutStaysStoppedUntilReset) {
    seconds(120);
    ui->CancelPause();
    seconds(5);
    EXPECT_EQ(clock(), "00:00");
    EXPECT_EQ(ui->TimeNumber(), 120);
    ui->Reset();
    seconds(1);
    EXPECT_EQ(clock(), "01:59");
}

TEST_F(StateBarTest, ButtonsShowTheHandAndToggleBetweenTheirTwoFrames) {
    for (const char* name : {"pauseBut", "soundBut"}) {
        const auto r = button(name).getBounds(nullptr);
        EXPECT_TRUE(context.stage()->handCursorAt(r.x + r.width / 2, r.y + r.height / 2)) << name;
        EXPECT_EQ(button(name).currentFrame(), 1) << name;
    }
    click(button("soundBut"));
    EXPECT_EQ(button("soundBut").currentFrame(), 2);
    click(button("soundBut"));
    EXPECT_EQ(button("soundBut").currentFrame(), 1);
    click(button("pauseBut"));
    click(button("pauseBut"));
    EXPECT_EQ(heard, (std::vector<std::string>{"soundOff", "soundOn", "pause", "cancelPause"}));
    // The buttons' frames stay where the clicks put them: the bar plays no timeline.
    seconds(1);
    EXPECT_EQ(button("pauseBut").currentFrame(), 1);
}

TEST_F(StateBarTest, AfterAReplayTheNewBarsSoundButtonStartsOnFrameOne) {
    click(button("soundBut"));  // the music is switched off in this run
    ASSERT_EQ(button("soundBut").currentFrame(), 2);

    auto old = std::move(ui);
    ui = newRun();
    old.reset();
    heard.clear();
    ui->addEventListener("soundOff", this,
                         [this](runtime::Event& e) { heard.push_back(e.type()); });
    ui->addEventListener("soundOn", this, [this](runtime::Event& e) { heard.push_back(e.type()); });
    ui->CreateStateBar();

    EXPECT_EQ(button("soundBut").currentFrame(), 1);
    click(button("soundBut"));
    click(button("soundBut"));
    EXPECT_EQ(heard, (std::vector<std::string>{"soundOff", "soundOn"}));
}

TEST_F(StateBarTest, HealthBarFollowsHealthEveryFrameAndEmptiesBelowZero) {
    EXPECT_DOUBLE_EQ(barWidth(), 200);
    const std::pair<int, double> cases[] = {{50, 100}, {100, 200}, {0, 0}, {-3, 0}, {64, 128}};
    for (const auto& [health, width] : cases) {
        tank.health = health;
        frames(1);
        EXPECT_DOUBLE_EQ(barWidth(), width) << "health " << health;
    }
}

TEST_F(StateBarTest, LivesTextFollowsTheTank) {
    EXPECT_EQ(text(bar(), "lifeTxt"), "10");
    tank.lifeNumber = 0;
    frames(1);
    EXPECT_EQ(text(bar(), "lifeTxt"), "0");
}

TEST_F(StateBarTest, AReplacedRunsClockNeverReachesTheNextRun) {
    auto layer = gameBase.StateBarContainer();
    seconds(100);
    auto next = newRun();
    std::vector<std::string> heardByNext;
    next->addEventListener("timeOut", this,
                           [&](runtime::Event& e) { heardByNext.push_back(e.type()); });
    // Main may hold the old run for a while after the new one is made.
    seconds(30);
    EXPECT_FALSE(bar().Clock().running());
    EXPECT_EQ(layer->numChildren(), 0);
    ui.reset();
    seconds(130);
    EXPECT_TRUE(heardByNext.empty());
    EXPECT_TRUE(heard.empty());
}

TEST(UninitialisedInterfaceTest, ShowingAnythingIsRefusedAndTheClockOperationsAreHarmless) {
    runtime::Context context;
    registerStandInSymbols(context.library());
    rolvanes::game::Interface orphan;
    EXPECT_THROW(orphan.CreateStateBar(), std::logic_error);
    EXPECT_THROW(orphan.CreateStartInterface(), std::logic_error);
    // Without a bar the clock operations have nothing to act on and are harmless.
    orphan.Reset();
    orphan.Pause();
    orphan.CancelPause();
    EXPECT_EQ(orphan.TimeNumber(), 0);
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

// P and the Pause key are the pause button: the same events, frames and clock, and the scene
// dimmed under "Paused" while paused. Under a screen, where a click would not reach the button,
// they do nothing.
TEST_F(StateBarTest, PAndThePauseKeyAreThePauseButtonAndPausedShowsTheCover) {
    for (const int key : {int('P'), runtime::Keyboard::PAUSE}) {
        SCOPED_TRACE(key);
        heard.clear();
        pressKey(key);
        EXPECT_EQ(heard, std::vector<std::string>{"pause"});
        EXPECT_EQ(button("pauseBut").currentFrame(), 2);
        EXPECT_TRUE(bar().Paused());
        EXPECT_FALSE(bar().Clock().running());
        EXPECT_TRUE(bar().PauseCover().visible);
        pressKey(key);
        EXPECT_EQ(heard, (std::vector<std::string>{"pause", "cancelPause"}));
        EXPECT_FALSE(bar().PauseCover().visible);
        EXPECT_TRUE(bar().Clock().running());
    }
    // The cover goes with the button, clicked or keyed.
    click(button("pauseBut"));
    EXPECT_TRUE(bar().PauseCover().visible);
    click(button("pauseBut"));
    EXPECT_FALSE(bar().PauseCover().visible);

    heard.clear();
    ui->CreateHelpInterface();
    pressKey('P');
    EXPECT_EQ(heard, std::vector<std::string>{});
    EXPECT_FALSE(bar().Paused());
}

// A tank above the top of the view gets a marker at the top edge above it with its height; a
// tank in view, or none, gets none.
TEST_F(StateBarTest, ATankAboveTheViewIsMarkedWithItsHeight) {
    auto tankClip = std::make_shared<runtime::Sprite>();
    tank.body = std::make_shared<runtime::Sprite>();
    tank.body->visible = false;  // a carrier, as the real tank's: not what is drawn
    tankClip->addChild(tank.body);
    auto hull = std::make_shared<runtime::Shape>();
    hull->graphics().beginFill(0x445566);
    hull->graphics().drawRect(-100, -40, 200, 80);
    hull->graphics().endFill();
    tankClip->addChild(hull);
    gameBase.GameSceneLayer1()->addChild(tankClip);

    const struct {
        double x, y;
        bool marked;
        double markerX;
        const char* height;
    } cases[] = {{300, 200, false, 0, ""},      {300, 41, false, 0, ""},
                 {300, 30, true, 300, "1 m"},   {200, -130, true, 200, "6 m"},
                 {-50, -500, true, 32, "18 m"}, {700, -10, true, 608, "2 m"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        hull->x = c.x;
        hull->y = c.y;
        frames(1);
        ASSERT_EQ(bar().HeightMarker().visible, c.marked);
        if (!c.marked) continue;
        EXPECT_EQ(bar().HeightMarker().x, c.markerX);
        EXPECT_EQ(bar().HeightText().text, c.height);
    }
    tankClip->removeFromParent();
    frames(1);
    EXPECT_FALSE(bar().HeightMarker().visible) << "a tank off the display is not marked";
}

}  // namespace
}  // namespace uitest

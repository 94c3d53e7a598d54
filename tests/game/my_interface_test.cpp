#include "ShellFixture.hpp"
#include "game/MyInterface.hpp"
#include "runtime/Event.hpp"
#include "runtime/Stage.hpp"

namespace shelltest {
namespace {

using rolvanes::game::MyInterface;

using MyInterfaceTest = ShellTest;

TEST_F(MyInterfaceTest, ABridgeThatCannotBeMadeIsTriedAgainOnTheNextUse) {
    EXPECT_ANY_THROW(MyInterface::instance()) << "no host services at all";
    FakeHost& h = useHost();
    h.failing = {"setKeyHandlers"};
    EXPECT_ANY_THROW(MyInterface::instance());
    h.failing.clear();
    MyInterface& bridge = MyInterface::instance();
    EXPECT_EQ(&MyInterface::instance(), &bridge);
    EXPECT_EQ(h.count("setLifecycleHandler"), 2);
    EXPECT_EQ(h.count("setKeyHandlers"), 1);
}

TEST_F(MyInterfaceTest, OperationsAskTheHostAndPassItsFailuresOn) {
    FakeHost& h = useHost();
    MyInterface& bridge = MyInterface::instance();
    bridge.initAd();
    bridge.setAdPos(MyInterface::CB);
    bridge.showHalfAd();
    bridge.exitAds();
    bridge.showKeyBord();
    bridge.hidKeyBord();
    bridge.submitScore(1030);
    bridge.highScore();
    bridge.moreGame();
    const std::vector<std::string> expected = {
        "setLifecycleHandler", "setKeyHandlers",  "initAd",       "setAdPos 5",
        "showHalfAd",          "exitAds",         "showKeyboard", "hideKeyboard",
        "submitScore 1030",    "showLeaderboard", "showMoreGames"};
    EXPECT_EQ(h.calls, expected);
    h.missing = true;
    EXPECT_ANY_THROW(bridge.showKeyBord());
}

TEST_F(MyInterfaceTest, VirtualKeysReachTheStageAsOrdinaryKeyEvents) {
    FakeHost& h = useHost();
    runtime::Stage& stage = *ctx.stage();
    MyInterface::instance().myStage(stage);
    std::vector<std::string> seen;
    auto record = [&seen](runtime::Event& e) {
        auto& key = dynamic_cast<runtime::KeyboardEvent&>(e);
        seen.push_back(e.type() + " " + std::to_string(key.keyCode) +
                       (e.bubbles() && e.cancelable() ? " bubbling cancelable" : ""));
    };
    stage.addEventListener(runtime::KeyboardEvent::KEY_DOWN, &seen, record);
    stage.addEventListener(runtime::KeyboardEvent::KEY_UP, &seen, record);
    h.keyDown(38);
    h.keyUp(38);
    h.keyDown(32);
    frames(1);
    const std::vector<std::string> expected = {"keyDown 38 bubbling cancelable",
                                               "keyUp 38 bubbling cancelable",
                                               "keyDown 32 bubbling cancelable"};
    EXPECT_EQ(seen, expected);
}

// A replay delivers every key at the start of its frame, in the order recorded. A virtual key
// that went to the game at once, between frames, read the clock a frame early and came before
// the keyboard's keys of the same gap, so a live run and its replay could part.
TEST_F(MyInterfaceTest, VirtualKeysArriveWithTheKeyboardsAtTheStartOfTheNextFrame) {
    FakeHost& h = useHost();
    runtime::Stage& stage = *ctx.stage();
    MyInterface::instance().myStage(stage);
    frames(3);
    std::vector<std::string> seen;
    auto record = [&seen](runtime::Event& e) {
        auto& key = dynamic_cast<runtime::KeyboardEvent&>(e);
        seen.push_back(std::to_string(key.keyCode) + " at " + std::to_string(runtime::getTimer()));
    };
    stage.addEventListener(runtime::KeyboardEvent::KEY_DOWN, &seen, record);
    stage.queueKeyDown(37);  // the keyboard, first
    h.keyDown(38);           // then the pad, in the same gap between frames
    EXPECT_TRUE(seen.empty()) << "nothing reaches the game between frames";
    frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"37 at 133", "38 at 133"}));
}

TEST_F(MyInterfaceTest, LifecycleNotificationsMuteRestoreAndExit) {
    FakeHost& h = useHost();
    MyInterface::instance();
    h.lifecycle("pause");
    EXPECT_EQ(ctx.volume(), 0);
    h.lifecycle("something else");
    EXPECT_EQ(ctx.volume(), 0);
    h.lifecycle("resume");
    EXPECT_EQ(ctx.volume(), 1);
    EXPECT_EQ(h.count("exitApplication"), 0);
    h.lifecycle("destroy");
    EXPECT_EQ(h.count("exitApplication"), 1);

    // A forgotten bridge no longer answers the host.
    MyInterface::destroyInstance();
    h.lifecycle("pause");
    EXPECT_EQ(ctx.volume(), 1);
}

}  // namespace
}  // namespace shelltest

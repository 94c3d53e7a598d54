/*
 * Checks the shared key service against a live runtime context. The fixture asks for the service
 * on its own stage and subscribes one counter to each of the three events. The tests then queue
 * key events on the stage and advance frames, and the queued events reach the service only while a
 * frame runs. Most expectations compare the counters with the number of presses plus the ticks of
 * frames that had a key held. The service is shared between callers, so each fixture test ends by
 * destroying it while its context still exists. The lifetime test at the end manages its own
 * contexts instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/Library/MyKey.hpp"
#include "game/Library/MyKeySingleDown.hpp"
#include "game/Library/SuperKey.hpp"
#include "runtime/Context.hpp"
#include "runtime/Event.hpp"
#include "runtime/Keyboard.hpp"
#include "runtime/Stage.hpp"

namespace {

using rolvanes::game::SuperKey;
namespace Keyboard = runtime::Keyboard;

// A fresh runtime with the key service bound to its stage, and counters of the three events.
class SuperKeyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        keys = SuperKey::Instance(ctx.stage().get());
        // The owner and number together identify a listener, as the removal with {this, 7} shows.
        // Listeners added inside tests therefore take numbers other than 1 to 3.
        keys->addEventListener(SuperKey::KEY_DOWN, {this, 1}, [this](runtime::Event&) { ++downs; });
        keys->addEventListener(SuperKey::KEY_UP, {this, 2}, [this](runtime::Event&) { ++ups; });
        keys->addEventListener(SuperKey::SINGLE_KEY_DOWN, {this, 3},
                               [this](runtime::Event&) { ++singles; });
    }
    void TearDown() override { keys->destroy(); }

    void press(int code) { ctx.stage()->queueKeyDown(code); }
    void release(int code) { ctx.stage()->queueKeyUp(code); }
    void frames(int n = 1) { ctx.advanceFrames(n); }
    void resetCounts() { downs = ups = singles = 0; }

    // Declared before keys, so the context is destroyed only after the fixture has let go of its
    // pointer to the service.
    runtime::Context ctx;
    std::shared_ptr<SuperKey> keys;
    int downs = 0, ups = 0, singles = 0;
};

TEST_F(SuperKeyTest, NothingHeldBeforeAnyPress) {
    // The answer is the reverse of what the name suggests: true means that no key is held.
    EXPECT_TRUE(keys->IsDownAnyKey());
    EXPECT_FALSE(keys->IsDown(Keyboard::UP));
    EXPECT_FALSE(keys->IsDown(-1));
    EXPECT_FALSE(keys->IsDown(100000));
    frames(3);
    EXPECT_EQ(downs, 0);
}

TEST_F(SuperKeyTest, AnyCodeCanBeHeldWithoutCostingATableOfThatSize) {
    // The code still fits a signed 32-bit int, but a table with one entry per code would need two
    // billion entries.
    press(2000000000);
    frames();
    EXPECT_TRUE(keys->IsDown(2000000000));
    EXPECT_FALSE(keys->IsDown(Keyboard::UP));
    release(2000000000);
    frames();
    EXPECT_TRUE(keys->IsDownAnyKey());
}

TEST_F(SuperKeyTest, KeyboardCodesAndWildCodesAreHeldAndReleasedInAnyOrder) {
    // This is the same object as keys->mk(), so keys queued on the stage show up here.
    auto mk = rolvanes::game::MyKey::Instance();
    // Mixes a negative code, zero, ordinary codes, both sides of the 255/256 border and 1048576,
    // deliberately unsorted.
    const int codes[] = {255, 300, 40, -7, 0, 38, 1 << 20, 256};
    for (int c : codes) press(c);
    frames();
    for (int c : codes) EXPECT_TRUE(mk->IsDown(c)) << c;
    // 39 lies between two held codes and 257 just above one, so a neighbour must not read as held.
    EXPECT_FALSE(mk->IsDown(39));
    EXPECT_FALSE(mk->IsDown(257));
    release(40);
    release(300);
    release(40);  // a second release of a key no longer held changes nothing
    frames();
    EXPECT_FALSE(mk->IsDown(40));
    EXPECT_FALSE(mk->IsDown(300));
    EXPECT_TRUE(mk->IsDown(38));
    // Clear lets go lowest first, each while it still reads held.
    std::vector<int> order;
    // Records the lowest code still held at each event. The first event must find -7 held and the
    // second must find it gone, which gives 0, and so on. Letting a key go before its event would
    // lose -7 from the list, and releasing highest first would repeat it.
    mk->addEventListener(rolvanes::game::MyKey::KEY_UP, {this, 7}, [&](runtime::Event&) {
        for (int c : {-7, 0, 38, 255, 256, 1 << 20})
            if (mk->IsDown(c)) {
                order.push_back(c);
                break;
            }
    });
    // The events arrive during this call, with no frame needed.
    mk->Clear();
    EXPECT_EQ(order, (std::vector<int>{-7, 0, 38, 255, 256, 1 << 20}));
    EXPECT_TRUE(mk->IsDownAnyKey());
    // The listener refers to the local vector, so it is removed before that vector goes out of
    // scope; TearDown runs later.
    mk->removeEventListener(rolvanes::game::MyKey::KEY_UP, {this, 7});
}

TEST_F(SuperKeyTest, HeldKeyFiresAtThePressAndOncePerFrameRepeatsAddNothing) {
    press(Keyboard::UP);
    frames();  // the press itself, then that frame's tick
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(singles, 1);
    EXPECT_TRUE(keys->IsDown(Keyboard::UP));
    EXPECT_FALSE(keys->IsDownAnyKey());  // inverted: false while a key is held

    resetCounts();
    // Ten of the 30 frames, i = 0, 3 up to 27, also carry a repeat. The total stays at one tick
    // per frame, so a repeat raises neither KEY_DOWN nor SINGLE_KEY_DOWN.
    for (int i = 0; i < 30; ++i) {
        if (i % 3 == 0) press(Keyboard::UP);  // the keyboard's automatic repeat
        frames();
    }
    EXPECT_EQ(downs, 30);
    EXPECT_EQ(singles, 0);
}

TEST_F(SuperKeyTest, KeyUpComesWhileTheKeyStillReadsHeldThenTheTickStops) {
    press(Keyboard::UP);
    frames();
    bool heldDuringKeyUp = false;
    keys->addEventListener(SuperKey::KEY_UP, {this, 4},
                           [&](runtime::Event&) { heldDuringKeyUp = keys->IsDown(Keyboard::UP); });
    resetCounts();
    release(Keyboard::UP);
    // The first of these frames delivers the release and already has no tick, hence zero downs
    // over all five.
    frames(5);
    EXPECT_EQ(ups, 1);
    EXPECT_TRUE(heldDuringKeyUp);
    EXPECT_FALSE(keys->IsDown(Keyboard::UP));
    EXPECT_TRUE(keys->IsDownAnyKey());
    EXPECT_EQ(downs, 0);
}

TEST_F(SuperKeyTest, TickGoesOnUntilTheLastOfTwoKeysIsReleased) {
    press(Keyboard::UP);
    press(Keyboard::LEFT);
    frames();
    EXPECT_EQ(downs, 3);  // two presses and one tick

    resetCounts();
    release(Keyboard::LEFT);
    // UP is still held, so all four frames tick, including the one that delivers the release of
    // LEFT.
    frames(4);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(downs, 4);
    EXPECT_TRUE(keys->IsDown(Keyboard::UP));

    resetCounts();
    release(Keyboard::UP);
    frames(4);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(downs, 0);
}

TEST_F(SuperKeyTest, SingleKeyDownSeesTheNewKeyHeld) {
    bool spaceHeld = false;
    keys->addEventListener(SuperKey::SINGLE_KEY_DOWN, {this, 5},
                           [&](runtime::Event&) { spaceHeld = keys->IsDown(Keyboard::SPACE); });
    press(Keyboard::SPACE);
    frames();
    press(Keyboard::UP);
    frames();
    EXPECT_EQ(singles, 2);
    EXPECT_TRUE(spaceHeld);  // asked during the press of the up arrow

    resetCounts();
    press(Keyboard::UP);  // repeat of the remembered key
    frames();
    EXPECT_EQ(singles, 0);
}

TEST_F(SuperKeyTest, OnlyTheLastPressedKeyIsRemembered) {
    press(Keyboard::SPACE);
    press(Keyboard::UP);
    // SPACE and UP have counted once each. Had this release cleared the memory, the next press of
    // UP would make a third.
    release(Keyboard::SPACE);  // not the remembered key: UP stays remembered
    press(Keyboard::UP);
    frames();
    EXPECT_EQ(singles, 2);

    resetCounts();
    press(Keyboard::LEFT);
    press(Keyboard::UP);  // a repeat of UP after LEFT counts as a new press
    frames();
    EXPECT_EQ(singles, 2);
    EXPECT_EQ(keys->mks()->lastKey(), Keyboard::UP);
    release(Keyboard::UP);
    frames();
    // -1 stands for no remembered key; releasing the remembered one brings it back.
    EXPECT_EQ(keys->mks()->lastKey(), -1);
}

TEST_F(SuperKeyTest, ClearReleasesEveryHeldKeyAndStopsTheTick) {
    press(Keyboard::UP);
    press(Keyboard::SPACE);
    frames();
    resetCounts();

    keys->Clear();
    // Both releases are reported inside Clear, before another frame runs.
    EXPECT_EQ(ups, 2);
    EXPECT_TRUE(keys->IsDownAnyKey());
    frames(3);
    EXPECT_EQ(downs, 0);

    // The key pressed last before the clear counts as a new press again.
    press(Keyboard::UP);
    frames();
    EXPECT_EQ(singles, 1);
    EXPECT_EQ(downs, 2);
}

TEST_F(SuperKeyTest, InstanceIsSharedAndIgnoresLaterStages) {
    EXPECT_EQ(SuperKey::Instance(), keys);
    runtime::Context other;  // a live stage of another context does not rebind
    EXPECT_EQ(SuperKey::Instance(other.stage().get()), keys);
    EXPECT_EQ(keys->mk(), rolvanes::game::MyKey::Instance());
    EXPECT_EQ(keys->mks(), rolvanes::game::MyKeySingleDown::Instance());
}

TEST(SuperKeyLifetime, AServiceWhoseStageIsGoneIsReplacedForTheNextStage) {
    // Held beyond its context so that the second service cannot be given the same address, which
    // would spoil the comparison.
    std::shared_ptr<SuperKey> first;
    {
        runtime::Context ctx;
        first = SuperKey::Instance(ctx.stage().get());
    }
    runtime::Context ctx;
    std::shared_ptr<SuperKey> second = SuperKey::Instance(ctx.stage().get());
    EXPECT_NE(second, first);
    ctx.stage()->queueKeyDown(Keyboard::UP);
    ctx.advanceFrame();
    EXPECT_TRUE(second->IsDown(Keyboard::UP));
    second->destroy();
    // After destroy, Instance makes a different object even without a stage. That one is destroyed
    // too, so it does not outlast the test.
    EXPECT_NE(SuperKey::Instance(), second);
    SuperKey::Instance()->destroy();
}

}  // namespace

// Props: culling by distance from the tank, the pickup test against the body, the events, the
// pickup animation and the props coming back.
#include <array>

#include "SceneDisplayFixture.hpp"
#include "game/GameEvents.hpp"
#include "game/SceneDisplay/PropClip.hpp"
#include "game/SceneDisplay/PropSystem.hpp"
#include "runtime/Timer.hpp"

namespace scenetest {
namespace {

using rolvanes::game::PropClip;
using rolvanes::game::PropKind;
using rolvanes::game::PropPlacement;
using rolvanes::game::PropSystem;

// Level 12 lies just past the last real one, so display->Create() leaves the prop system without
// props. The helpers are called afresh each time because a test may rebuild the props or drop the
// display altogether.
class PropsTest : public SceneDisplayTest {
  protected:
    PropsTest() {
        gameBase.PassNumber(12);  // a level without props of its own: each test brings its list
        display->Create();
    }
    PropSystem& props() { return *display->propSystem(); }
    // The index counts the props still waiting to be picked, so a pickup moves later props down;
    // at() throws once the index runs past the end.
    std::shared_ptr<PropClip> prop(std::size_t i) { return props().props.at(i); }
    // A prop counts as shown when its parent is the prop system itself, which is how culling is
    // seen from outside.
    bool shown(const PropClip& p) { return p.parent() == &props(); }
};

// With the tank at x 1000, the props at 1349 and 651 are 349 away and shown, while those at 1350
// and 650 are exactly 350 away and stay hidden. The bomb is 1700 lower but has the same x, so it
// is shown too.
TEST_F(PropsTest, OnlyPropsLessThan350FromTheTankAreShownAndTested) {
    const std::array<PropPlacement, 5> list{{{PropKind::Star, 1349, 100},
                                             {PropKind::Star, 1350, 100},
                                             {PropKind::Star, 651, 100},
                                             {PropKind::Star, 650, 100},
                                             {PropKind::Bomb, 1000, 2000}}};
    props().Create(list);
    for (std::size_t i = 0; i < list.size(); ++i) EXPECT_FALSE(shown(*prop(i))) << "made hidden";
    tank.moveTo(1000, 300);
    frames(1);
    const bool expected[] = {true, false, true, false, true};  // only x counts, not y
    for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(shown(*prop(i)), expected[i]) << i;
    EXPECT_EQ(props().screenProps.size(), 3u);

    tank.moveTo(3000, 300);  // out of reach again: off the display
    frames(1);
    EXPECT_EQ(props().numChildren(), 0);
    EXPECT_TRUE(props().screenProps.empty());
}

// All three props are within 100 of the tank in x, so they are on display, but it stands 300 below
// them and picks up none. Ten frames would be enough for a running clip to leave frame 1.
TEST_F(PropsTest, PropsRestOnTheirFirstFrame) {
    const std::array<PropPlacement, 3> list{
        {{PropKind::Star, 100, 100}, {PropKind::Bomb, 200, 100}, {PropKind::Jerrican, 300, 100}}};
    props().Create(list);
    tank.moveTo(200, 400);
    frames(10);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(prop(i)->currentFrame(), 1);
        EXPECT_FALSE(prop(i)->isPlaying());
    }
}

TEST_F(PropsTest, EachKindReportsItsOwnEventOnThePickedUpFrame) {
    const std::array<PropPlacement, 3> list{{{PropKind::Star, 1000, 200},
                                             {PropKind::Bomb, 2000, 200},
                                             {PropKind::Jerrican, 3000, 200}}};
    props().Create(list);
    // Each jump of 1000 brings one prop at a time within reach, so the order heard is the order of
    // the visits.
    for (double x : {1000, 2000, 3000}) {
        tank.moveTo(x, 200);
        frames(1);
    }
    EXPECT_EQ(takeHeard(), (std::vector<std::string>{"getStar", "getBomb", "getJerrican"}));
    EXPECT_TRUE(props().props.empty());
}

// The body covers 970 to 1030 across and 185 to 215 down. The prop at 1040 begins at 1030 and only
// touches; the one at 960.5 ends at 970.5 and overlaps by half a unit. Likewise 225 touches and
// 175.5 overlaps.
TEST_F(PropsTest, TheBodyBoundsMustOverlapNotJustTouch) {
    // Body 60 x 30 round the tank, props 20 x 20: edges meet at 40 across, 25 down.
    const std::array<PropPlacement, 4> list{{{PropKind::Star, 1040, 200},
                                             {PropKind::Star, 960.5, 200},
                                             {PropKind::Star, 1000, 225},
                                             {PropKind::Star, 1000, 175.5}}};
    props().Create(list);
    tank.moveTo(1000, 200);
    frames(1);
    EXPECT_EQ(takeHeard().size(), 2u);
    ASSERT_EQ(props().props.size(), 2u);
    // The survivors were first and third in the list; the third has moved up to index 1.
    EXPECT_DOUBLE_EQ(prop(0)->x, 1040);
    EXPECT_DOUBLE_EQ(prop(1)->y, 225);
}

// The two jerricans share one position and must still count as two props. The events come in list
// order.
TEST_F(PropsTest, TwoPropsTouchedInOneFrameGiveTwoEvents) {
    const std::array<PropPlacement, 3> list{{{PropKind::Jerrican, 6163, 69},
                                             {PropKind::Jerrican, 6163, 69},
                                             {PropKind::Star, 6150, 69}}};
    props().Create(list);
    tank.moveTo(6160, 80);
    frames(1);
    EXPECT_EQ(takeHeard(), (std::vector<std::string>{"getJerrican", "getJerrican", "getStar"}));
}

TEST_F(PropsTest, APickedPropReportsOnceAndLeavesOnItsTwentiethFrame) {
    const std::array<PropPlacement, 1> list{{{PropKind::Star, 1000, 200}}};
    props().Create(list);
    // A weak pointer watches the clip without keeping it alive, so its expiry shows that the last
    // owner has let go.
    const std::weak_ptr<PropClip> star = prop(0);
    tank.moveTo(1000, 200);
    frames(1);
    ASSERT_EQ(takeHeard().size(), 1u);
    ASSERT_TRUE(props().props.empty());
    ASSERT_FALSE(star.expired());
    // The body stays on it through the whole animation: nothing more is heard.
    for (int frame = 2; frame < 20; ++frame) {
        frames(1);
        // The strong reference lasts for one pass of the loop only; held any longer, it would keep
        // the clip alive and spoil the expiry check below.
        auto alive = star.lock();
        ASSERT_TRUE(alive);
        EXPECT_EQ(alive->currentFrame(), frame);
        EXPECT_TRUE(shown(*alive)) << "still animating on frame " << frame;
    }
    frames(1);  // frame 20
    EXPECT_EQ(props().numChildren(), 0);
    EXPECT_TRUE(star.expired()) << "nobody holds a prop that has gone";
    frames(30);
    EXPECT_TRUE(takeHeard().empty());
}

TEST_F(PropsTest, PickedPropsComeBackWhenThePropsAreMadeAgain) {
    const std::array<PropPlacement, 2> list{
        {{PropKind::Star, 1000, 200}, {PropKind::Star, 5000, 200}}};
    props().Create(list);
    tank.moveTo(1000, 200);
    frames(1);
    // Taking the events here also clears them, so the last check hears only the second pickup.
    ASSERT_EQ(takeHeard().size(), 1u);
    props().Destroy();
    props().Create(list);
    EXPECT_EQ(props().props.size(), 2u);
    frames(1);
    EXPECT_EQ(takeHeard(), (std::vector<std::string>{"getStar"}));
}

TEST_F(PropsTest, ABodyOffTheSceneOrADestroyedSystemPicksNothing) {
    const std::array<PropPlacement, 1> list{{{PropKind::Bomb, 1000, 200}}};
    props().Create(list);
    tank.moveTo(1000, 200);
    tank.Destroy();  // between two lives
    frames(3);
    EXPECT_TRUE(takeHeard().empty());

    // The body is back on the scene and over the bomb, but no frame runs before Destroy, so only
    // the missing props can explain the silence that follows.
    gameBase.GameSceneLayer1()->addChild(tank.body);
    props().Destroy();
    frames(3);
    EXPECT_TRUE(takeHeard().empty());
    EXPECT_EQ(props().numChildren(), 0);
}

TEST_F(PropsTest, APropPickedInTheFrameItWasMadeStillPlaysOut) {
    // The level is renewed by a timer (as after a lost life) with the tank right on a prop.
    const std::array<PropPlacement, 1> list{{{PropKind::Star, 120, 80}}};
    tank.moveTo(120, 80);
    runtime::Timer renew(10, 1);
    renew.addEventListener(runtime::TimerEvent::TIMER, this,
                           [&](runtime::Event&) { props().Create(list); });
    // The timer fires inside the single frame run next, so the star is created and picked within
    // that one frame.
    renew.start();
    frames(1);
    ASSERT_EQ(takeHeard().size(), 1u);
    frames(20);
    EXPECT_EQ(props().numChildren(), 0);
}

TEST_F(PropsTest, ALevelOutsideTheTwelveHasNoProps) {
    for (int level : {-1, 12, 99}) {
        gameBase.PassNumber(level);
        props().Destroy();
        // Without a list, Create takes the props of the current level, so PassNumber has to come
        // first.
        props().Create();
        EXPECT_TRUE(props().props.empty()) << level;
    }
}

}  // namespace
}  // namespace scenetest

namespace scenetest {
namespace {

// Both stars overlap the body, so a walk that went on after the first would report a second
// getStar. The listener destroys the whole display while the pickup is still being handled.
TEST_F(PropsTest, AListenerThatEndsTheRunDuringAPickupEndsTheWalk) {
    const std::array<PropPlacement, 2> list{
        {{PropKind::Star, 1000, 200}, {PropKind::Star, 1005, 200}}};
    props().Create(list);
    tank.moveTo(1000, 200);
    display->addEventListener(rolvanes::game::GameEvent::getStar, {this, 99},
                              [this](runtime::Event&) { display.reset(); });
    frames(1);
    EXPECT_EQ(takeHeard(), (std::vector<std::string>{"getStar"}));
    EXPECT_EQ(display, nullptr);
    EXPECT_EQ(gameBase.GameSceneLayer2()->numChildren(), 0);
    // These frames outlast a twenty-frame pickup animation, so anything still running after the
    // display has gone would have its turn here.
    frames(25);
}

}  // namespace
}  // namespace scenetest

namespace scenetest {
namespace {

TEST_F(PropsTest, MakingThePropsAgainWithoutDestroyLeavesOnlyTheNewOnes) {
    const std::array<PropPlacement, 2> first{
        {{PropKind::Star, 1000, 100}, {PropKind::Bomb, 1100, 100}}};
    const std::array<PropPlacement, 1> second{{{PropKind::Jerrican, 1050, 100}}};
    props().Create(first);
    tank.moveTo(1000, 400);
    frames(1);
    ASSERT_EQ(props().numChildren(), 2);
    // The first two props are on display at this point, so the second Create has to take them off
    // itself.
    props().Create(second);
    frames(1);
    ASSERT_EQ(props().numChildren(), 1);
    EXPECT_EQ(props().children().front(), prop(0));
}

}  // namespace
}  // namespace scenetest

/*
 * Checks the world frame: the layers it puts on a document, how its camera moves the scene after a
 * focused body, and how an object changes layers without moving on the screen. The fixture puts a
 * document clip on the stage and initializes the frame on it. The camera tests then add a body to
 * the tank layer, advance frames and read the scene's x. The scene moves against the body: on a
 * screen 640 wide, a body at 5000 is centred when the scene stands at 320 - 5000 = -4680.
 */
#include "ShellFixture.hpp"
#include "game/GameBase/GameBase.hpp"
#include "game/Library/PlaceConversion.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Stage.hpp"

#include <stdexcept>

namespace shelltest {
namespace {

using rolvanes::game::GameBase;
using rolvanes::game::PlaceConversion;

class GameBaseTest : public ShellTest {
  protected:
    GameBaseTest() {
        ctx.stage()->addChild(doc);
        frame.Initialize(*doc);
    }
    // A body in the tank layer at scene x, followed by the camera.
    std::shared_ptr<runtime::Sprite> focusAt(double x) {
        // The pointer is returned so that a test can move the body, take it off the display or let
        // go of it while the camera still has it as its focus.
        auto body = std::make_shared<runtime::Sprite>();
        body->x = x;
        body->y = 200;
        frame.GameSceneLayer1()->addChild(body);
        frame.Focus(body);
        return body;
    }
    double sceneX() const { return frame.GameSceneObj()->x; }

    // Declared before the frame and so destroyed after it, because a frame takes its layers off
    // the document when it goes.
    std::shared_ptr<runtime::MovieClip> doc = std::make_shared<runtime::MovieClip>();
    GameBase frame;
};

// The one policy for "used before Initialize": a std::logic_error, never undefined behaviour.
TEST(GameBaseBeforeInitialize, TheWorldFrameThrowsLogicError) {
    GameBase unset;
    EXPECT_THROW(unset.StageObject(), std::logic_error);
    EXPECT_THROW(unset.MainObject(), std::logic_error);
}

TEST_F(GameBaseTest, BuildsTheScreenLayersBottomToTopAndTakesTheSceneLayers) {
    ASSERT_EQ(doc->numChildren(), 4);
    EXPECT_EQ(doc->getChildAt(0), frame.BackgroundContainer());
    EXPECT_EQ(doc->getChildAt(1), frame.GameSceneObj());
    EXPECT_EQ(doc->getChildAt(2), frame.StateBarContainer());
    EXPECT_EQ(doc->getChildAt(3), frame.InterfaceContainer());
    auto& scene = *frame.GameSceneObj();
    EXPECT_EQ(frame.GameSceneLayer0(), scene.getChildByName("sceneryContainer"));
    EXPECT_EQ(frame.GameSceneLayer1(), scene.getChildByName("tankContainer"));
    EXPECT_EQ(frame.GameSceneLayer2(), scene.getChildByName("propertyContainer"));
    EXPECT_EQ(&frame.StageObject(), ctx.stage().get());
    EXPECT_EQ(&frame.MainObject(), doc.get());
    EXPECT_EQ(frame.PassNumber(), 0);
    EXPECT_EQ(frame.OverAllScore(), 0);
    EXPECT_EQ(frame.StageWidth(), 640);
    EXPECT_EQ(frame.StageHeight(), 480);
    EXPECT_EQ(frame.GameSceneWidth(), 12800);
}

TEST_F(GameBaseTest, LeavesTheDisplayWhenDestroyed) {
    auto other = std::make_unique<GameBase>();
    other->Initialize(*doc);
    // A second frame on the same document adds four layers of its own beside the first frame's
    // four, and only those may go with it.
    EXPECT_EQ(doc->numChildren(), 8);
    // Held here so that the scene outlives its frame and can still be asked for its parent.
    auto scene = other->GameSceneObj();
    other.reset();
    EXPECT_EQ(doc->numChildren(), 4);
    EXPECT_FALSE(scene->parent());
}

TEST_F(GameBaseTest, TheCameraCentresTheFocusOnlyStrictlyInsideItsBand) {
    struct Case {
        double focusX, sceneBefore, sceneAfter;
    };
    // The band runs from 320 to 12800 - 320 = 12480, both ends excluded. At 320.5 the scene goes
    // to -0.5 and at 12479 to -12159, but at exactly 12480 it stays at -12000 instead of going to
    // -12160. The two cases at 5000 show that the result does not depend on where the scene stood
    // before.
    for (const Case& c :
         {Case{5000, 0, -4680}, Case{5000, -4000, -4680}, Case{320, 0, 0}, Case{320.5, 0, -0.5},
          Case{12480, -12000, -12000}, Case{12479, -12000, -12159}, Case{12700, -12160, -12160},
          Case{100, 0, 0}}) {
        SCOPED_TRACE(c.focusX);
        frame.MoveGameSceneTo(c.sceneBefore, 0);
        auto body = focusAt(c.focusX);
        frames(1);
        EXPECT_DOUBLE_EQ(sceneX(), c.sceneAfter);
        EXPECT_EQ(frame.GameSceneObj()->y, 0) << "the camera never moves the scene vertically";
        body->removeFromParent();
    }
}

TEST_F(GameBaseTest, TheCameraRestsWhenItsFocusIsOffTheDisplayAndFollowsANewFocus) {
    auto first = focusAt(5000);
    frames(1);
    EXPECT_DOUBLE_EQ(sceneX(), -4680);
    first->removeFromParent();
    // Following the body now would put the scene at 320 - 9000 = -8680, so an unchanged -4680
    // proves that the camera rests.
    first->x = 9000;
    frames(3);
    EXPECT_DOUBLE_EQ(sceneX(), -4680);
    first.reset();
    frames(1);
    EXPECT_DOUBLE_EQ(sceneX(), -4680) << "a focus that is gone leaves the scene where it is";

    auto second = focusAt(6000);
    frames(1);
    EXPECT_DOUBLE_EQ(sceneX(), -5680);
    // Once per frame, however often Focus was called: the body moves 10 a frame, the scene
    // follows it by exactly that much.
    frame.Focus(second);
    second->x += 10;
    frames(1);
    EXPECT_DOUBLE_EQ(sceneX(), -5690);
}

TEST_F(GameBaseTest, ShiftKeepsAnObjectsPlaceOnTheScreen) {
    // With the scene at -1000, the prop at scene x 1500 shows at 500 on the screen. Shift must
    // keep that 500 under the new parent, and converting back into the scene gives 500 + 1000 =
    // 1500.
    frame.MoveGameSceneTo(-1000, 0);
    auto prop = std::make_shared<runtime::Sprite>();
    prop->x = 1500;
    prop->y = 100;
    frame.GameSceneLayer2()->addChild(prop);
    const runtime::Point before = PlaceConversion::GetGlobal(*prop);
    EXPECT_DOUBLE_EQ(before.x, 500);
    PlaceConversion::Shift(prop, *frame.InterfaceContainer());
    EXPECT_EQ(prop->parent(), frame.InterfaceContainer().get());
    const runtime::Point after = PlaceConversion::GetGlobal(*prop);
    EXPECT_DOUBLE_EQ(after.x, 500);
    EXPECT_DOUBLE_EQ(after.y, 100);
    const runtime::Point local = PlaceConversion::GetLocal(*prop, *frame.GameSceneObj());
    EXPECT_DOUBLE_EQ(local.x, 1500);
}

}  // namespace
}  // namespace shelltest

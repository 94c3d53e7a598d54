// The library symbols the game makes by name: there, with the frames and the named children the
// game's code looks up, drawn where the game expects them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "art/Art.hpp"
#include "runtime/Runtime.hpp"

namespace {

using runtime::DisplayObject;
using runtime::DisplayObjectContainer;
using runtime::MovieClip;
using runtime::TextField;

// Builds the drawn symbols through the real symbol library and measures what comes out: frame
// counts, named children, bounds and click handling. The constructor fills the context's library,
// make() then creates clips from it by name, and child() walks down into them, so a test body
// starts with all the art registered. The test framework constructs this fixture anew for each
// test, so stage contents, queued clicks and changed clips do not carry over from one test to the
// next.
class ArtSymbols : public ::testing::Test {
  protected:
    ArtSymbols() { rolvanes::art::registerAll(context.library()); }

    std::shared_ptr<MovieClip> make(const std::string& name) {
        return context.library().createClip(name);
    }

    // Follows a path of child names ("healthIndicator/healthBar").
    static std::shared_ptr<DisplayObject> child(const std::shared_ptr<DisplayObject>& root,
                                                const std::string& path) {
        // For "healthIndicator/healthBar" the first pass finds the slash at 15 and looks up
        // characters 0 to 14, then the second starts at 16, finds no slash and takes the rest. A
        // missing name, or a step through something that is not a container, makes this null,
        // which ends the loop and is returned, so callers must check the result.
        std::shared_ptr<DisplayObject> at = root;
        size_t from = 0;
        while (at && from <= path.size()) {
            size_t slash = path.find('/', from);
            std::string name = path.substr(from, slash == std::string::npos ? slash : slash - from);
            auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(at);
            at = container ? container->getChildByName(name) : nullptr;
            if (slash == std::string::npos) break;
            from = slash + 1;
        }
        return at;
    }

    runtime::Context context;
};

// Frame counts are compared exactly, because a jump to a frame number relies on them: the tests
// below go to frame 20 of the props and frame 12 of the backdrop.
TEST_F(ArtSymbols, EverySymbolTheGameMakesHasItsFrames) {
    const std::pair<const char*, int> table[] = {
        {"TankClip", 1},
        {"GameScene", 1},
        {"Loading", 1},
        {"Background", 12},
        {"Star", 20},
        {"Bomb", 20},
        {"Jerrican", 20},
        {"StartInterface", 1},
        {"HelpInterface", 1},
        {"BalanceInterface", 1},
        {"GameOverInterface", 1},
        {"WinnerInterface", 1},
        {"StateBar", 1},
        {"LogoClip", 1},
        {"MakerLinkClip", 1},
        {"LikeNoClip", 1},
        {"LikeYesClip", 1},
        {"MoreGamesClip", 1},
        {"PortalLinkClip", 1},
        {"Scene4SnowBall", 1},
        {"Scene5BigSnowBall", 1},
        {"Scene8Rollway", 1},
        {"Scene9SnowBall", 1},
        {"Scene10RotaryBridge", 1},
        {"Scene11Bridge", 1},
        {"Scene12Cobble", 1},
        {"Scene9Ice", 1},
        {"Scene10MoveBridge", 1},
        {"Scene12MoveBridge", 1},
    };
    for (const auto& [name, frames] : table) {
        // This ends the whole test at the first missing symbol, before make() is asked for it,
        // while the checks below it report a failure and go on to the next row.
        ASSERT_TRUE(context.library().hasClip(name)) << name;
        auto clip = make(name);
        EXPECT_EQ(clip->totalFrames(), frames) << name;
        // The scene is only its three empty layers; everything else is seen.
        if (std::string(name) != "GameScene") {
            EXPECT_GT(clip->getBounds(nullptr).width, 0) << name << " draws nothing";
        }
    }
}

// Picks the checks a child gets in the switch below. Branding gets the Button checks and one more,
// on which library symbol the clip was made from.
enum class Kind { Button, Text, Container, Drawn, TwoStateButton, Branding };

// The last member has a default so that rows of other kinds can leave it out; it is read for
// Branding rows alone.
struct ChildCase {
    const char* symbol;
    const char* path;
    Kind kind;
    const char* brandingSymbol = "";
};

TEST_F(ArtSymbols, NamedChildrenAreThereAndOfTheirKind) {
    const ChildCase table[] = {
        {"GameScene", "sceneryContainer", Kind::Container},
        {"GameScene", "tankContainer", Kind::Container},
        {"GameScene", "propertyContainer", Kind::Container},
        {"Loading", "percentTxt", Kind::Text},
        {"StartInterface", "playBut", Kind::Button},
        {"StartInterface", "helpBut", Kind::Button},
        {"StartInterface", "highBut", Kind::Button},
        {"StartInterface", "logoClip", Kind::Branding, "LogoClip"},
        {"StartInterface", "moreGamesClip", Kind::Branding, "MoreGamesClip"},
        {"HelpInterface", "playBut", Kind::Button},
        {"HelpInterface", "makerLinkClip", Kind::Branding, "MakerLinkClip"},
        {"BalanceInterface", "starTxt", Kind::Text},
        {"BalanceInterface", "timeTxt", Kind::Text},
        {"BalanceInterface", "healthTxt", Kind::Text},
        {"BalanceInterface", "scoreTxt", Kind::Text},
        {"BalanceInterface", "startBut", Kind::Button},
        {"GameOverInterface", "scoreTxt", Kind::Text},
        {"GameOverInterface", "returnBut", Kind::Button},
        {"GameOverInterface", "submitBut", Kind::Button},
        {"GameOverInterface", "portalLinkClip", Kind::Branding, "PortalLinkClip"},
        {"GameOverInterface", "moreGamesClip", Kind::Branding, "MoreGamesClip"},
        {"WinnerInterface", "scoreTxt", Kind::Text},
        {"WinnerInterface", "replayBut", Kind::Button},
        {"WinnerInterface", "submitBut", Kind::Button},
        {"WinnerInterface", "logoClip", Kind::Branding, "LogoClip"},
        {"WinnerInterface", "likeYesClip", Kind::Branding, "LikeYesClip"},
        {"WinnerInterface", "likeNoClip", Kind::Branding, "LikeNoClip"},
        {"StateBar", "healthIndicator", Kind::Container},
        {"StateBar", "healthIndicator/healthBar", Kind::Drawn},
        {"StateBar", "playTimeTxt", Kind::Text},
        {"StateBar", "lifeTxt", Kind::Text},
        {"StateBar", "pauseBut", Kind::TwoStateButton},
        {"StateBar", "soundBut", Kind::TwoStateButton},
    };
    for (const ChildCase& c : table) {
        SCOPED_TRACE(std::string(c.symbol) + " / " + c.path);
        // A new clip for each row, so nothing an earlier row did to its screen can affect this
        // one. The local keeps the tree alive while the child found in it is examined.
        auto root = make(c.symbol);
        context.advanceFrame();  // frame scripts and timelines have had their turn
        auto found = child(root, c.path);
        ASSERT_TRUE(found);
        switch (c.kind) {
            case Kind::Text:
                EXPECT_TRUE(std::dynamic_pointer_cast<TextField>(found));
                break;
            case Kind::Container:
                EXPECT_TRUE(std::dynamic_pointer_cast<DisplayObjectContainer>(found));
                break;
            case Kind::Drawn:
                EXPECT_GT(found->width(), 0);
                break;
            case Kind::Button:
            // The cast must be asserted before the clip is used. The width has to exceed 30, which
            // rejects a child that has the right name but little or nothing drawn in it.
            case Kind::Branding: {
                auto clip = std::dynamic_pointer_cast<MovieClip>(found);
                ASSERT_TRUE(clip);
                EXPECT_GT(clip->getBounds(nullptr).width, 30);
                if (c.kind == Kind::Branding) {
                    EXPECT_EQ(clip->symbolName(), c.brandingSymbol);
                }
                break;
            }
            // One frame advance has already run by now, so still being on frame 1 and not playing
            // shows that the button holds its first state instead of flipping between the two by
            // itself.
            case Kind::TwoStateButton: {
                auto clip = std::dynamic_pointer_cast<MovieClip>(found);
                ASSERT_TRUE(clip);
                EXPECT_EQ(clip->totalFrames(), 2);
                EXPECT_EQ(clip->currentFrame(), 1);
                EXPECT_FALSE(clip->isPlaying());
                break;
            }
        }
    }
}

// Counts clicks on the button itself while aiming at the text on top of it. Exactly one is
// expected: none would mean the label kept the click, two that it was delivered twice.
TEST_F(ArtSymbols, AClickOnAButtonsLabelReachesTheButton) {
    struct Press {
        const char* symbol;
        const char* button;
    };
    for (const Press& p :
         {Press{"StartInterface", "playBut"}, Press{"BalanceInterface", "startBut"},
          Press{"WinnerInterface", "likeNoClip"}, Press{"StateBar", "soundBut"}}) {
        SCOPED_TRACE(std::string(p.symbol) + " / " + p.button);
        auto screen = make(p.symbol);
        context.stage()->addChild(screen);
        auto button = screen->getChildByName(p.button);
        ASSERT_TRUE(button);
        int clicks = 0;
        button->addEventListener(runtime::MouseEvent::CLICK, this,
                                 [&clicks](runtime::Event&) { ++clicks; });
        // The middle of the button is where its label is written.
        auto box = button->getBounds(nullptr);
        // The box was taken with no target space and its centre is used as a stage position. The
        // click is only queued here; the frame advance that follows delivers it to the listener.
        context.stage()->queueClick(box.x + box.width / 2, box.y + box.height / 2);
        context.advanceFrame();
        EXPECT_EQ(clicks, 1);
        // Takes this screen off the stage before the next one goes on, so that it cannot catch the
        // next click. Its listener also refers to this pass's counter, which is about to go out of
        // scope.
        screen->removeFromParent();
    }
}

// Scaling works about a clip's own origin, so the left end stays put only if the drawing begins at
// local x 0. A bar 100 wide drawn from -50 to 50 would see its left end move by 25 when halved.
TEST_F(ArtSymbols, BarsShrinkTowardsTheirLeftEnd) {
    // The game sets the health bar's width and the loading bar's x scale; the left end must stay.
    auto bar = make("StateBar");
    auto health = child(bar, "healthIndicator/healthBar");
    auto loading = child(make("Loading"), "loadingBar");
    EXPECT_EQ(loading->scaleX, 0) << "the loading bar starts empty, as its 0% says";
    // At scale 0 the full width would measure 0, and halving it would prove nothing.
    loading->scaleX = 1;
    for (const auto& b : {health, loading}) {
        ASSERT_TRUE(b);
        const double left = b->getBounds(b->parent()).x;
        // Both values are in the parent's coordinates; they agree when the bar's drawing starts
        // exactly at its origin.
        EXPECT_NEAR(left, b->x, 1e-9);
        const double full = b->width();
        b->setWidth(full / 2);
        EXPECT_NEAR(b->getBounds(b->parent()).x, left, 1e-9);
        EXPECT_NEAR(b->width(), full / 2, 1e-9);
    }
}

// Checks sizes and positions against the numbers the tank's moving parts are built on, so a
// redrawn part cannot drift from them unnoticed.
TEST_F(ArtSymbols, TankPartsAreDrawnAroundTheirParticles) {
    auto tank = make("TankClip");
    const std::pair<const char*, double> wheels[] = {{"wheel0", 20}, {"wheel1", 13},
                                                     {"wheel2", 13}, {"wheel3", 13},
                                                     {"wheel4", 13}, {"wheel5", 20}};
    for (const auto& [name, radius] : wheels) {
        auto wheel = tank->getChildByName(name);
        ASSERT_TRUE(wheel) << name;
        auto rect = wheel->getRect(wheel.get());  // the wheel's own geometry, strokes aside
        // Radius 20 asks for a width of 39.5 to 40.5, radius 13 for 25.5 to 26.5. The two checks
        // after it want the centre on the origin, without which a turning wheel would wobble.
        EXPECT_NEAR(rect.width, 2 * radius, 0.5) << name;
        EXPECT_NEAR(rect.x + rect.width / 2, 0, 0.5) << name;
        EXPECT_NEAR(rect.y + rect.height / 2, 0, 0.5) << name;
    }
    // The carrier "body" is not drawn, but its box is what the pickups meet: it must cover the
    // hull round its origin.
    auto body = tank->getChildByName("body");
    ASSERT_TRUE(body);
    EXPECT_FALSE(body->visible);
    const runtime::Rectangle carrier = body->getRect(body.get());
    // Together these four limits make the box reach past -100 to 100 across and -26 to 26 down, in
    // the body's own coordinates.
    EXPECT_LT(carrier.x, -100);
    EXPECT_GT(carrier.x + carrier.width, 100);
    EXPECT_LT(carrier.y, -26);
    EXPECT_GT(carrier.y + carrier.height, 26);
    // An upturned tank lies on its upper body points, 68 above the body centre (radius 12): the
    // turret must reach up there, or the tank would float above the ground on its back, and no
    // further, or it would show in the road.
    auto turret = tank->getChildByName("turret")->getRect(tank.get());
    // Y grows downwards, so the top edge is the smallest y. The points' outer edge is at -68 - 12
    // = -80, and the two limits allow a top between -81 and -74.
    EXPECT_LT(turret.y, -68 - 12 + 6);
    EXPECT_GT(turret.y, -68 - 12 - 1);
}

TEST_F(ArtSymbols, PropsRestOnTheirOriginAndAreGoneByFrame20) {
    for (const char* name : {"Star", "Bomb", "Jerrican"}) {
        SCOPED_TRACE(name);
        auto prop = make(name);
        prop->gotoAndStop(1);
        auto rest = prop->getBounds(prop.get());
        // The origin must be near the middle of the drawing, within 6 units each way, since
        // placing a prop sets its origin.
        EXPECT_NEAR(rest.x + rest.width / 2, 0, 6);
        EXPECT_NEAR(rest.y + rest.height / 2, 0, 6);
        EXPECT_GT(rest.width, 20);
        // The pickup test uses these bounds: hidden pickup effects on the resting frame once
        // made a 36-wide star reach 82 wide.
        EXPECT_LT(rest.width, 50);
        EXPECT_LT(rest.height, 50);
        prop->gotoAndStop(20);
        // Looks at direct children alone: each must be switched off or fully transparent itself,
        // as something showing deeper inside a visible child is not searched for.
        for (const auto& c : prop->children()) {
            EXPECT_TRUE(!c->visible || c->alpha <= 0.0) << "still showing on frame 20";
        }
    }
}

// Each frame is a different backdrop, so every one is measured in its own coordinates, with its
// origin at the stage's top left when the scroll begins.
TEST_F(ArtSymbols, EveryBackdropCoversTheStageOverItsWholeScroll) {
    auto backdrop = make("Background");
    for (int f = 1; f <= 12; ++f) {
        backdrop->gotoAndStop(f);
        auto box = backdrop->getRect(backdrop.get());
        EXPECT_LE(box.x, 0) << "frame " << f;
        EXPECT_LE(box.y, 0) << "frame " << f;
        // The backdrop moves at a seventeenth of the level's scroll: 12160 / 17 is about 715.3,
        // and with the 640 wide stage that needs 1355.3, rounded up to 1356. A narrower frame
        // would bare the right edge at the level's end.
        EXPECT_GE(box.x + box.width, 1356) << "frame " << f;
        EXPECT_GE(box.y + box.height, 480) << "frame " << f;
    }
}

}  // namespace

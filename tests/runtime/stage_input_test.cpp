/*
 * Feeds mouse, key and activation input to the stage and checks which object receives it and with
 * what coordinates. Queued input waits for the next frame and is handled in the order it was
 * queued, while dispatchClick acts at once. The stage looks for the topmost object that accepts
 * the mouse, or the focused one for keys, and the event then bubbles up from there, so listeners
 * on a parent or on the stage see it too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/Runtime.hpp"

using namespace runtime;

namespace {

// The rectangle is drawn from the object's own origin and the object is then moved to x, y. A
// local click position is therefore the stage position minus x and y, as long as the object is not
// scaled.
std::shared_ptr<Sprite> button(const std::string& name, double x, double y, double w, double h) {
    auto b = std::make_shared<Sprite>();
    b->name = name;
    b->x = x;
    b->y = y;
    b->graphics().beginFill(0x3366ff);
    b->graphics().drawRect(0, 0, w, h);
    b->graphics().endFill();
    return b;
}

// Logs clicks as listener<target@x,y, which keeps apart who was called and who was hit. The lambda
// holds references to the watched object and to this log, so both must stay alive while clicks are
// sent.
struct ClickLog {
    std::vector<std::string> log;
    void watch(DisplayObject& o) {
        o.addEventListener(MouseEvent::CLICK, this, [this, &o](Event& e) {
            auto& m = static_cast<MouseEvent&>(e);
            auto* target = static_cast<DisplayObject*>(e.target());
            log.push_back(o.name + "<" + target->name + "@" + std::to_string(int(m.localX)) + "," +
                          std::to_string(int(m.localY)));
        });
    }
};

}  // namespace

TEST(StageInput, ClicksGoToTheTopmostVisibleObjectAndBubble) {
    Context ctx;
    auto& stage = *ctx.stage();
    stage.name = "stage";
    auto screen = std::make_shared<Sprite>();
    screen->name = "screen";
    auto play = button("playBut", 100, 100, 80, 30);
    auto over = button("cover", 150, 100, 80, 30);  // overlaps play's right half, on top
    screen->addChild(play);
    screen->addChild(over);
    stage.addChild(screen);
    ClickLog clicks;
    clicks.watch(*play);
    clicks.watch(*screen);
    clicks.watch(stage);

    // 110 lies only on the left button: 110 - 100 = 10 and 105 - 100 = 5. The next click at 160
    // lies in both and goes to the cover, where 160 - 150 is again 10.
    stage.queueClick(110, 105);
    stage.queueClick(160, 105);  // the cover is on top
    ctx.advanceFrame();
    // The coordinates stay those of the target while the event climbs, so the screen and the stage
    // log 10,5 as well. The cover itself is not watched, so its click first shows up at the
    // screen.
    EXPECT_EQ(clicks.log, (std::vector<std::string>{"playBut<playBut@10,5", "screen<playBut@10,5",
                                                    "stage<playBut@10,5", "screen<cover@10,5",
                                                    "stage<cover@10,5"}));

    clicks.log.clear();
    over->visible = false;  // hidden objects take no clicks
    // With the cover hidden the same point now falls on the button underneath, at 160 - 100 = 60.
    stage.dispatchClick(160, 105);
    EXPECT_EQ(clicks.log.front(), "playBut<playBut@60,5");

    clicks.log.clear();
    stage.dispatchClick(5, 5);  // nothing there: the stage itself
    EXPECT_EQ(clicks.log, (std::vector<std::string>{"stage<stage@5,5"}));
}

TEST(StageInput, ShapesAndDisabledObjectsPassClicksOn) {
    Context ctx;
    auto& stage = *ctx.stage();
    auto but = std::make_shared<MovieClip>();
    but->name = "soundBut";
    auto icon = std::make_shared<Shape>();
    icon->graphics().beginFill(0);
    icon->graphics().drawCircle(20, 20, 20);
    but->addChild(icon);
    auto label = std::make_shared<TextField>();
    label->name = "label";
    label->y = 50;
    but->addChild(label);
    stage.addChild(but);
    auto cover = button("glass", 0, 0, 640, 480);
    // The overlay spans the whole area and lies on top, so without this line it would be the
    // answer to the queries below.
    cover->mouseEnabled = false;  // a see-through overlay
    stage.addChild(cover);

    EXPECT_EQ(stage.clickTargetAt(20, 20), but);   // a shape's click is its clip's
    EXPECT_EQ(stage.clickTargetAt(5, 55), label);  // the label's box
    // With its children closed to the mouse the clip answers for them, so the same point now gives
    // the clip instead of the label.
    but->mouseChildren = false;
    EXPECT_EQ(stage.clickTargetAt(5, 55), but);
    // The query reports an empty spot as null, although a click there is delivered to the stage
    // itself.
    EXPECT_EQ(stage.clickTargetAt(300, 300), nullptr);

    EXPECT_FALSE(stage.handCursorAt(20, 20));
    // The hand needs both buttonMode and useHandCursor. Turning off either one brings back the
    // normal cursor.
    but->buttonMode = true;
    EXPECT_TRUE(stage.handCursorAt(20, 20));
    EXPECT_FALSE(stage.handCursorAt(300, 300));
    but->useHandCursor = false;
    EXPECT_FALSE(stage.handCursorAt(20, 20));
}

TEST(StageInput, KeysGoToTheFocusAndBackKeyDefaultCanBePrevented) {
    Context ctx;
    auto& stage = *ctx.stage();
    std::vector<int> defaults;
    // Records the keys whose default action runs. Key 38 is pressed and released but appears once,
    // so only the press has a default.
    stage.defaultKeyAction = [&](int code) { defaults.push_back(code); };
    std::vector<std::string> log;
    auto tank = std::make_shared<Sprite>();
    tank->name = "tank";
    stage.addChild(tank);
    stage.addEventListener(KeyboardEvent::KEY_DOWN, &stage, [&](Event& e) {
        auto& k = static_cast<KeyboardEvent&>(e);
        log.push_back("down" + std::to_string(k.keyCode) + "@" +
                      static_cast<DisplayObject*>(e.target())->name);
        // Preventing the default here keeps 27 out of defaults, while the listener still logs the
        // key.
        if (k.keyCode == Keyboard::BACK || k.keyCode == Keyboard::MENU) e.preventDefault();
    });
    stage.addEventListener(KeyboardEvent::KEY_UP, {&stage, 1}, [&](Event& e) {
        log.push_back("up" + std::to_string(static_cast<KeyboardEvent&>(e).keyCode));
    });
    stage.queueKeyDown(Keyboard::UP);
    stage.queueKeyUp(Keyboard::UP);
    stage.queueKeyDown(Keyboard::BACK);
    EXPECT_TRUE(log.empty());  // nothing until the frame
    ctx.advanceFrame();
    // The next key is aimed at the tank but bubbles, so the listener on the stage still sees it,
    // with the tank as its target.
    stage.setFocus(tank);
    stage.queueKeyDown(Keyboard::SPACE);
    ctx.advanceFrame();
    // The focus is not cleared by hand. The stage must notice by itself that the tank has left.
    tank->removeFromParent();  // focus off the stage: keys go to the stage again
    stage.queueKeyDown(Keyboard::LEFT);
    ctx.advanceFrame();
    stage.name = "stage";
    EXPECT_EQ(log,
              (std::vector<std::string>{"down38@", "up38", "down27@", "down32@tank", "down37@"}));
    EXPECT_EQ(defaults, (std::vector<int>{38, 32, 37}));  // Back was prevented
}

TEST(StageInput, ActivationNoticesArriveInQueueOrder) {
    Context ctx;
    auto& stage = *ctx.stage();
    std::vector<std::string> log;
    stage.addEventListener(Event::ACTIVATE, &stage, [&](Event&) { log.push_back("activate"); });
    stage.addEventListener(Event::DEACTIVATE, {&stage, 1},
                           [&](Event&) { log.push_back("deactivate"); });
    // Queued in the opposite order to the listeners' registration, so the log can only follow the
    // queue.
    stage.queueDeactivate();
    stage.queueActivate();
    ctx.advanceFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"deactivate", "activate"}));
    EXPECT_EQ(stage.stageWidth(), 640);
    EXPECT_EQ(stage.stageHeight(), 480);
}

TEST(StageInput, APressThatSlidesOffItsButtonIsNoClick) {
    Context ctx;
    auto& stage = *ctx.stage();
    auto but = button("startBut", 100, 100, 50, 50);
    // The button now covers 100 to 200 across and 100 to 150 down; its local x runs at half the
    // stage distance.
    but->scaleX = 2;
    stage.addChild(but);
    std::vector<std::string> log;
    for (const char* type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK})
        but->addEventListener(type, but.get(), [&log, type](Event&) { log.push_back(type); });
    stage.queueMouseDown(120, 120);
    // Moves off the button while it is held down. The frame ends in that state, so the press has
    // to be remembered into the next frame.
    stage.queueMouseMove(300, 300);
    ctx.advanceFrame();
    EXPECT_TRUE(stage.mouseIsDown());
    EXPECT_DOUBLE_EQ(but->mouseX(), 100);  // (300 - 100) / 2
    EXPECT_DOUBLE_EQ(but->mouseY(), 200);
    // This release lands outside, so the button gets neither mouseUp nor a click. The press and
    // release that follow both land on it and give the full set of three, which makes four entries
    // in all.
    stage.queueMouseUp(300, 300);
    stage.queueMouseDown(120, 120);
    stage.queueMouseUp(130, 130);
    ctx.advanceFrame();
    EXPECT_FALSE(stage.mouseIsDown());
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown", "mouseDown", "mouseUp", "click"}));
}

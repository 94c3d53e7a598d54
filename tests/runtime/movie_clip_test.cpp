/*
 * Checks timeline playback: how the playhead moves, when frame scripts run, and which children a
 * frame change keeps, replaces or drops. ClipBuilder describes the frames, a MovieClip plays them,
 * and scripts attached in code steer it with stop, play and the goto calls. Time passes only
 * through the Context's frames, while a goto to another frame takes effect at once, scripts
 * included. Frames are numbered from 1.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/Runtime.hpp"

using namespace runtime;

namespace {

// The circle is centred on the origin, so a radius of 50 measures 100 across. share returns the
// drawing as a shared constant, which several frames or shapes can use.
std::shared_ptr<const Drawing> dot(double r) {
    Graphics g;
    g.beginFill(0xffffff);
    g.drawCircle(0, 0, r);
    return g.share();
}

// A prop: frame 1 rests, frames 2..20 animate, frame 20 takes the clip off the display.
std::shared_ptr<const ClipDef> propDef() {
    ClipBuilder b("Star");
    b.frame().place(Placement::shape(dot(10)).named("picture"));
    // Remembers which slot the picture took, so later frames can refer to that placement instead
    // of adding a second one.
    const int picture = b.lastSlot();
    for (int f = 2; f <= 20; ++f) {
        // Copies the previous frame's placements; the next line then changes only the scale. Frame
        // f gets 1 + 0.1 f, so frame 2 shows 1.2 and frame 19 shows 2.9.
        b.repeatFrame();
        b.slot(picture).scaled(1 + f * 0.1, 1 + f * 0.1);
    }
    return b.build();
}

// Rests on frame 1 until play is called, runs once through the animation, then leaves its parent.
// Removal does not stop it: it still plays on from frame 20 to frame 1, whose script stops it
// ready for the next use.
class Prop : public MovieClip {
  public:
    Prop() : MovieClip(propDef()) {
        addFrameScript(1, [this] { stop(); });
        addFrameScript(20, [this] { removeFromParent(); });
    }
};

}  // namespace

TEST(MovieClip, PlaysLoopsAndRunsScriptsOnEnteringFrames) {
    Context ctx;
    // One frame plus two held ones make three.
    auto clip = std::make_shared<MovieClip>(ClipBuilder("Loop").frame().holdFrames(2).build());
    std::vector<int> entered;
    for (int f = 1; f <= 3; ++f) clip->addFrameScript(f, [&entered, f] { entered.push_back(f); });
    EXPECT_EQ(clip->totalFrames(), 3);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_TRUE(clip->isPlaying());
    // The first advance runs frame 1's script without moving the playhead, so five advances enter
    // 1, 2, 3, 1, 2 and end on frame 2, not 3.
    ctx.advanceFrames(5);  // frame 1's script at the end of the first frame, then on and round
    EXPECT_EQ(entered, (std::vector<int>{1, 2, 3, 1, 2}));
    EXPECT_EQ(clip->currentFrame(), 2);
}

TEST(MovieClip, StoppingOnAFrameAndGotoRules) {
    Context ctx;
    // The document timeline: frames 2 and 3 alternate until loaded, frame 4 stops.
    auto main = std::make_shared<MovieClip>(ClipBuilder("Main").frame().holdFrames(3).build());
    int percent = 0, started = 0;
    main->addFrameScript(2, [&] { percent += 50; });
    // On the first visit percent is 50 and the clip goes back to 2. That raises it to 100, so the
    // second visit goes to 4.
    main->addFrameScript(3, [&] {
        if (percent >= 100)
            main->gotoAndStop(4);
        else
            main->gotoAndPlay(2);
    });
    main->addFrameScript(4, [&] {
        main->stop();
        ++started;
    });
    // More frames than the loop needs. A count of 1 in started shows that a script does not repeat
    // while the clip stands on its frame.
    ctx.advanceFrames(20);
    EXPECT_EQ(percent, 100);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(main->currentFrame(), 4);
    EXPECT_FALSE(main->isPlaying());

    int runs = 0;
    main->addFrameScript(4, [&] { ++runs; });
    main->gotoAndStop(4);   // already there: no script
    main->gotoAndStop(99);  // clamped to the last frame, still there
    EXPECT_EQ(runs, 0);
    // Leaves frame 4 so that it can be entered again. The first nextFrame reaches 2 and the second
    // reaches 3, whose script finds percent at 100 or more and jumps to 4, so the third has
    // nowhere to go and runs stays at 1.
    main->gotoAndStop(1);
    main->nextFrame();
    main->nextFrame();
    main->nextFrame();  // at the end: stays
    EXPECT_EQ(main->currentFrame(), 4);
    EXPECT_EQ(runs, 1);
    // Valid frames are 1 to 4, and both ends are checked. A goto clamps its number, but a script
    // on a frame that does not exist is refused.
    EXPECT_THROW(main->addFrameScript(5, [] {}), std::out_of_range);
    EXPECT_THROW(main->addFrameScript(0, [] {}), std::out_of_range);
}

TEST(MovieClip, GotoBeforeTheFirstFrameScriptRanSkipsIt) {
    Context ctx;
    auto button = std::make_shared<MovieClip>(ClipBuilder("Btn").frame().frame().build());
    int frame1 = 0;
    button->addFrameScript(1, [&] { ++frame1; });
    // Frame 1's script is still waiting for the first frame to end. Leaving frame 1 before then
    // cancels it, and the stopped clip never comes back to it.
    button->gotoAndStop(2);
    ctx.advanceFrames(3);
    EXPECT_EQ(frame1, 0);
    EXPECT_EQ(button->currentFrame(), 2);
}

TEST(MovieClip, PickedUpPropAnimatesAndTakesItselfOffAtFrame20) {
    Context ctx;
    auto layer = std::make_shared<Sprite>();
    ctx.stage()->addChild(layer);
    auto star = std::make_shared<Prop>();
    ctx.advanceFrame();  // frame 1's script: it rests
    ctx.advanceFrames(10);
    EXPECT_EQ(star->currentFrame(), 1);
    layer->addChild(star);
    star->play();
    const auto picture = star->getChildByName("picture");
    ASSERT_NE(picture, nullptr);
    // Starting from frame 1, 18 steps lead to 19, the last frame before the script that removes
    // the clip.
    ctx.advanceFrames(18);
    EXPECT_EQ(star->currentFrame(), 19);
    EXPECT_EQ(star->parent(), layer.get());
    // The same pointer shows that the scale was changed on the existing child; a child rebuilt on
    // each frame would lose references held by code.
    EXPECT_EQ(star->getChildByName("picture"), picture);  // one child through the animation
    EXPECT_NEAR(picture->scaleX, 2.9, 1e-12);
    ctx.advanceFrame();
    EXPECT_EQ(star->currentFrame(), 20);
    EXPECT_EQ(star->parent(), nullptr);
    ctx.advanceFrame();  // round to frame 1, which stops it
    EXPECT_EQ(star->currentFrame(), 1);
    EXPECT_FALSE(star->isPlaying());
}

TEST(MovieClip, SlotsKeepChildrenAcrossFramesAndCodeChangesSurvive) {
    Context ctx;
    ClipBuilder b("PauseButton");
    b.frame().place(Placement::text({.text = "II"}).named("label").at(5, 5));
    const int label = b.lastSlot();
    b.place(Placement::shape(dot(3)).named("frameOneOnly"));
    // Carries both slots into frame 2, so "frameOneOnly" is still found there. It disappears at
    // frame 3, which starts from an empty frame.
    b.repeatFrame();
    b.slot(label);  // same placement: the timeline leaves the child alone
    b.frame().place(Placement::shape(dot(4)).named("fresh"));
    auto clip = std::make_shared<MovieClip>(b.build());
    clip->stop();
    auto text = clip->getChild<TextField>("label");
    ASSERT_NE(text, nullptr);
    // Changes made by code must outlast the move to frame 2, because that frame's placement for
    // the slot is identical.
    text->text = "changed";
    text->x = 50;
    clip->gotoAndStop(2);
    EXPECT_EQ(clip->getChild<TextField>("label"), text);
    EXPECT_EQ(text->text, "changed");
    EXPECT_EQ(text->x, 50);
    EXPECT_NE(clip->getChildByName("frameOneOnly"), nullptr);
    clip->gotoAndStop(3);
    EXPECT_EQ(clip->getChildByName("label"), nullptr);
    EXPECT_EQ(clip->getChildByName("frameOneOnly"), nullptr);
    EXPECT_NE(clip->getChildByName("fresh"), nullptr);
    clip->gotoAndStop(1);  // a slot that comes back makes a fresh child from the symbol
    ASSERT_NE(clip->getChild<TextField>("label"), nullptr);
    EXPECT_EQ(clip->getChild<TextField>("label")->text, "II");
    // The label and the small dot are back, and "fresh" has left with frame 3.
    EXPECT_EQ(clip->numChildren(), 2);
}

TEST(MovieClip, FrameDrawingsAndCodeAddedChildren) {
    Context ctx;
    auto small = dot(5), big = dot(50);
    ClipBuilder b("Blink");
    b.frame().draw(small).label("small").frame().draw(big).label("big");
    auto clip = std::make_shared<MovieClip>(b.build());
    auto extra = std::make_shared<Shape>(dot(1));
    clip->addChild(extra);  // not the timeline's: stays through frame changes
    clip->gotoAndStop("big");
    // Comparing addresses shows that the frame uses the shared drawing itself and not a copy.
    EXPECT_EQ(clip->drawing(), big.get());
    EXPECT_EQ(clip->currentLabel(), "big");
    // The big dot spans 100. The extra shape of radius 1 lies inside it and does not widen the
    // clip.
    EXPECT_NEAR(clip->width(), 100, 1e-9);
    EXPECT_EQ(extra->parent(), clip.get());
    EXPECT_THROW(clip->gotoAndStop("huge"), std::invalid_argument);
}

TEST(MovieClip, SymbolsCanStopOnFramesForEveryInstance) {
    Context ctx;
    // A two-state button stops on frame 1; a short animation stops on its last frame.
    auto def = ClipBuilder("SoundButton").frame().stopHere().frame().frame().stopHere().build();
    // Both clips share one definition but keep separate playheads, so a can rest on frame 1 while
    // b plays on.
    auto a = std::make_shared<MovieClip>(def), b = std::make_shared<MovieClip>(def);
    // The stop on frame 1 already holds at construction, before any frame has run.
    EXPECT_FALSE(a->isPlaying());
    ctx.advanceFrames(3);
    EXPECT_EQ(a->currentFrame(), 1);
    b->gotoAndPlay(2);
    ctx.advanceFrames(3);
    EXPECT_EQ(b->currentFrame(), 3);
    EXPECT_FALSE(b->isPlaying());
    int ran = 0;
    b->addFrameScript(1, [&] {
        ++ran;
        b->play();  // a script may play on from a stop frame
    });
    // Three things compete here: the stop built into the frame, the stop of the goto, and the
    // script's play. The script runs last, so its play wins.
    b->gotoAndStop(1);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(b->isPlaying());
}

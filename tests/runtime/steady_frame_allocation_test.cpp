// A steady frame must not allocate: every allocation in the program is counted here while the
// frames run, so this file is its own test program.
#include <gtest/gtest.h>

#include <memory>

#include "runtime/Runtime.hpp"
#include "support/CountingAllocator.hpp"

using namespace runtime;

TEST(SteadyFrame, RunsWithoutAllocating) {
    Context ctx;
    Stage& stage = *ctx.stage();

    // A scene with a ticking clip, a redrawn outline, listeners on and off the display, timers,
    // and input every frame.
    auto scene = std::make_shared<Sprite>();
    stage.addChild(scene);
    ClipBuilder spin("Spinner");
    Graphics dot;
    dot.beginFill(0xffffff);
    dot.drawCircle(0, 0, 5);
    spin.frame().place(Placement::shape(dot.share()).named("dot"));
    const int slot = spin.lastSlot();
    for (int f = 2; f <= 20; ++f) {
        spin.repeatFrame();
        spin.slot(slot).rotated(f * 18);
    }
    auto clip = std::make_shared<MovieClip>(spin.build());
    scene->addChild(clip);
    auto button = std::make_shared<Sprite>();
    button->buttonMode = true;
    button->graphics().beginFill(0);
    button->graphics().drawRect(0, 0, 50, 50);
    scene->addChild(button);
    auto outline = std::make_shared<Shape>();
    scene->addChild(outline);
    auto offDisplay = std::make_shared<Sprite>();
    EventDispatcher application;

    int clicks = 0, keys = 0, ticks = 0, seconds = 0, frames = 0;
    bool overlap = false;
    button->addEventListener(MouseEvent::CLICK, button.get(), [&](Event&) { ++clicks; });
    stage.addEventListener(KeyboardEvent::KEY_DOWN, &stage, [&](Event&) { ++keys; });
    application.addEventListener(Event::ENTER_FRAME, &application, [&](Event&) {
        ++frames;
        scene->x -= 1;
        overlap = clip->hitTestObject(button);
        Graphics& g = outline->graphics();
        g.clear();
        g.lineStyle(1, 0xff0000);
        for (int i = 0; i < 10; ++i) g.drawCircle(i * 10, 50 + frames % 7, 4);
    });
    offDisplay->addEventListener(Event::ENTER_FRAME, offDisplay.get(),
                                 [&](Event&) { offDisplay->rotation += 1; });
    Timer step(1000.0 / 30), clock(1000);
    step.addEventListener(TimerEvent::TIMER, &step, [&](Event&) { ++ticks; });
    clock.addEventListener(TimerEvent::TIMER, &clock, [&](Event&) { ++seconds; });
    step.start();
    clock.start();

    auto frame = [&] {
        stage.queueKeyDown(Keyboard::UP);
        stage.queueKeyUp(Keyboard::UP);
        stage.queueClick(10 + scene->x + 0, 10);
        stage.advanceFrame();
    };
    for (int i = 0; i < 60; ++i) frame();  // storage grows to its size here
    ASSERT_EQ(probeCount(), 1) << "the counter must count";
    counting = true;
    for (int i = 0; i < 300; ++i) frame();
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(ticks, 360);
    EXPECT_EQ(seconds, 12);
    EXPECT_EQ(keys, 360);
    EXPECT_GT(clicks, 0);
    (void)overlap;
}

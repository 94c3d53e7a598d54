/*
 * Drives whole frames through Context and checks what happens in each: the enter-frame broadcast,
 * the order of the phases, and what survives when listeners leave, objects die, an exception
 * escapes or the context itself ends. A Context becomes the current one when constructed, and
 * sprites, timers and plain dispatchers created afterwards take part in its frames without being
 * handed to it. Nothing moves until advanceFrame or advanceFrames is called, so each expected log
 * can be counted frame by frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/Runtime.hpp"

using namespace runtime;

TEST(Frame, EnterFrameReachesEveryListenerOnTheDisplayOrNot) {
    Context ctx;
    std::vector<std::string> log;
    auto onStage = std::make_shared<Sprite>();
    auto offStage = std::make_shared<Sprite>();  // in no tree at all
    auto hidden = std::make_shared<Sprite>();
    auto detachedTree = std::make_shared<Sprite>();
    detachedTree->addChild(hidden);  // in a tree that is not on the stage
    EventDispatcher application;     // not a display object: the game's Main object
    ctx.stage()->addChild(onStage);
    // The first entry spells out the pair type, which lets the shorter entries convert their
    // different pointer types to EventDispatcher*.
    for (auto [d, label] : {std::pair<EventDispatcher*, const char*>{&application, "app"},
                            {offStage.get(), "off"},
                            {onStage.get(), "on"},
                            {hidden.get(), "hidden"},
                            {ctx.stage().get(), "stage"}})
        d->addEventListener(Event::ENTER_FRAME, d, [&log, label](Event&) { log.push_back(label); });
    // Five listeners over two frames give ten entries, with the same order in both rounds.
    ctx.advanceFrames(2);
    // In the order the listeners were first added, every frame.
    EXPECT_EQ(log, (std::vector<std::string>{"app", "off", "on", "hidden", "stage", "app", "off",
                                             "on", "hidden", "stage"}));
}

TEST(Frame, ListenersLeavingAndObjectsDyingDuringTheBroadcastAreSafe) {
    Context ctx;
    std::vector<std::string> log;
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    auto c = std::make_shared<Sprite>();
    a->addEventListener(Event::ENTER_FRAME, a.get(), [&](Event&) {
        log.push_back("a");
        // The broadcast is already under way and b is still due, so it must notice that b has died
        // instead of calling through a stale pointer.
        b.reset();  // the last owner of b lets go before b's turn
        a->removeEventListener(Event::ENTER_FRAME, a.get());
    });
    b->addEventListener(Event::ENTER_FRAME, b.get(), [&](Event&) { log.push_back("b"); });
    c->addEventListener(Event::ENTER_FRAME, c.get(), [&](Event&) {
        log.push_back("c");
        // The label is logged first, since after this reset the sprite that owns the running
        // handler is gone.
        c.reset();  // c is destroyed in its own handler
    });
    // Frame 1 logs "a" and "c". By frame 2 a has unregistered and both b and c are destroyed, so
    // the last two frames add nothing.
    ctx.advanceFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
}

TEST(Frame, ListenerCanBeReAddedAndGoesToTheEndOfTheBroadcast) {
    Context ctx;
    std::vector<std::string> log;
    EventDispatcher x, y;
    x.addEventListener(Event::ENTER_FRAME, &x, [&](Event&) { log.push_back("x"); });
    y.addEventListener(Event::ENTER_FRAME, &y, [&](Event&) { log.push_back("y"); });
    // Removing gives up the old place in the broadcast. Without this line the next add would be a
    // duplicate, and x would keep its place ahead of y.
    x.removeEventListener(Event::ENTER_FRAME, &x);
    x.addEventListener(Event::ENTER_FRAME, &x, [&](Event&) { log.push_back("x"); });
    ctx.advanceFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"y", "x"}));
}

TEST(Frame, PhasesRunInputThenTimersThenEnterFrameThenTimelines) {
    Context ctx;
    std::vector<std::string> log;
    auto& stage = *ctx.stage();
    stage.addEventListener(KeyboardEvent::KEY_DOWN, &stage, [&](Event&) { log.push_back("key"); });
    // The delay is a thirtieth of a second, and the expected log has exactly one tick in each of
    // the two frames.
    Timer perFrame(1000.0 / 30);
    perFrame.addEventListener(TimerEvent::TIMER, &perFrame,
                              [&](Event&) { log.push_back("timer"); });
    perFrame.start();
    stage.addEventListener(Event::ENTER_FRAME, &stage,
                           [&](Event&) { log.push_back("enterFrame"); });
    // The clip is never added to the stage, yet its timeline advances with the frames.
    auto clip = std::make_shared<MovieClip>(ClipBuilder("Two").frame().frame().build());
    clip->addFrameScript(2, [&] { log.push_back("frame2"); });
    // Queued once, so "key" appears in the first frame only, ahead of that frame's timer tick.
    stage.queueKeyDown(38);
    ctx.advanceFrame();  // the clip shows frame 1 this frame
    ctx.advanceFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"key", "timer", "enterFrame", "timer", "enterFrame",
                                             "frame2"}));
}

TEST(Frame, ObjectsOutlivingTheirContextTurnInert) {
    auto sprite = std::make_shared<Sprite>();
    std::unique_ptr<Timer> timer;
    {
        // The sprite exists before this context and both it and the timer outlive it. Their
        // registrations are made inside the scope, so they are still in place when the context is
        // destroyed.
        Context ctx;
        sprite->addEventListener(Event::ENTER_FRAME, sprite.get(), [](Event&) {});
        timer = std::make_unique<Timer>(100);
        timer->start();
    }
    // The timer was never stopped inside the scope, so stopping it now must not reach into the
    // destroyed context.
    EXPECT_NO_THROW(timer->stop());
    EXPECT_NO_THROW(sprite->removeEventListener(Event::ENTER_FRAME, sprite.get()));
    EXPECT_THROW(Context::current(), std::logic_error);
}

TEST(Frame, ContextsNestAndRestoreTheOuterOne) {
    Context outer;
    {
        // The inner context takes over as current while it lives; its destruction puts the outer
        // one back, not an empty state.
        Context inner;
        EXPECT_EQ(&Context::current(), &inner);
    }
    EXPECT_EQ(&Context::current(), &outer);
}

TEST(Frame, AThrowingListenerLeavesTheNextFramesIntact) {
    Context ctx;
    int frames = 0;
    bool fail = true;
    auto sprite = std::make_shared<Sprite>();
    sprite->addEventListener(Event::ENTER_FRAME, sprite.get(), [&](Event&) {
        if (fail) throw std::runtime_error("listener failed");
        ++frames;
    });
    auto doomed = std::make_shared<Sprite>();
    doomed->addEventListener(Event::ENTER_FRAME, doomed.get(), [](Event&) {});
    // The exception passes out through advanceFrame. Since sprite was registered first, doomed
    // never gets its turn in this broadcast.
    EXPECT_THROW(ctx.advanceFrame(), std::runtime_error);
    fail = false;
    // Destroying a listener's object right after the aborted broadcast checks that its entry is
    // still cleaned up, and that the next two frames run normally.
    doomed.reset();
    ctx.advanceFrames(2);
    EXPECT_EQ(frames, 2);

    EventDispatcher nested;
    // A frame may not be started from inside another. The logic_error is thrown by the inner call
    // and travels through the broadcast to the outer one.
    nested.addEventListener(Event::ENTER_FRAME, &nested, [&](Event&) { ctx.advanceFrame(); });
    EXPECT_THROW(ctx.advanceFrame(), std::logic_error);
}

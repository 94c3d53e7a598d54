#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Runtime.hpp"

using namespace runtime;

namespace {

// Frames in which a timer fired, one entry per TIMER.
struct FireLog {
    std::vector<std::int64_t> frames;
    int completes = 0;
    void watch(Context& ctx, Timer& t) {
        t.addEventListener(TimerEvent::TIMER, this,
                           [this, &ctx](Event&) { frames.push_back(ctx.frameCount()); });
        t.addEventListener(TimerEvent::TIMER_COMPLETE, {this, 1}, [this](Event&) { ++completes; });
    }
};

}  // namespace

TEST(Timer, VirtualClockHasNoDrift) {
    struct Case {
        double delayMs;
        int frames;          // frames to run
        std::size_t fires;   // expected TIMERs
        std::int64_t every;  // frames between fires
    };
    for (const Case& c : {Case{1000.0 / 30, 9000, 9000, 1}, Case{1000, 9000, 300, 30},
                          Case{100, 900, 300, 3}, Case{2000.0 / 30, 600, 300, 2}}) {
        Context ctx;
        Timer t(c.delayMs);
        FireLog log;
        log.watch(ctx, t);
        t.start();
        ctx.advanceFrames(c.frames);
        ASSERT_EQ(log.frames.size(), c.fires) << "delay " << c.delayMs;
        for (std::size_t i = 0; i < log.frames.size(); ++i)
            ASSERT_EQ(log.frames[i], static_cast<std::int64_t>(i + 1) * c.every)
                << "delay " << c.delayMs << ", tick " << i;
    }
}

TEST(Timer, OneShotFiresOnceAtItsFrameThenCompletes) {
    Context ctx;
    Timer wait(3000, 1);
    FireLog log;
    log.watch(ctx, wait);
    ctx.advanceFrames(5);  // time before start does not count
    wait.start();
    ctx.advanceFrames(89);
    EXPECT_TRUE(log.frames.empty());
    ctx.advanceFrame();
    EXPECT_EQ(log.frames, (std::vector<std::int64_t>{95}));
    EXPECT_EQ(log.completes, 1);
    EXPECT_FALSE(wait.running());
    EXPECT_EQ(wait.currentCount(), 1);
    ctx.advanceFrames(200);
    EXPECT_EQ(log.frames.size(), 1u);
}

TEST(Timer, GetTimerCountsWholeMillisecondsOfVirtualTime) {
    Context ctx;
    EXPECT_EQ(getTimer(), 0);
    ctx.advanceFrame();
    EXPECT_EQ(getTimer(), 33);
    ctx.advanceFrames(2);
    EXPECT_EQ(getTimer(), 100);
    ctx.advanceFrames(27);
    EXPECT_EQ(getTimer(), 1000);
}

TEST(Timer, DueTimersFireInTimeOrderWithinAFrame) {
    Context ctx;
    std::vector<std::string> order;
    Timer slow(25, 1), fast(10, 3), tie(20, 1);
    slow.addEventListener(TimerEvent::TIMER, &slow, [&](Event&) { order.push_back("slow25"); });
    fast.addEventListener(TimerEvent::TIMER, &fast, [&](Event&) {
        order.push_back("fast" + std::to_string(fast.currentCount() * 10));
    });
    tie.addEventListener(TimerEvent::TIMER, &tie, [&](Event&) { order.push_back("tie20"); });
    slow.start();
    fast.start();
    tie.start();         // due with fast's second tick; started later, so it comes after
    ctx.advanceFrame();  // 33.3 ms: everything due up to then, in time order
    EXPECT_EQ(order, (std::vector<std::string>{"fast10", "fast20", "tie20", "slow25", "fast30"}));
}

TEST(Timer, StoppedOrResetWithinAFrameFiresNoMoreInThatFrame) {
    Context ctx;
    std::vector<std::string> order;
    Timer fast(10), stopped(20), reset(25, 3), restarted(30);
    fast.addEventListener(TimerEvent::TIMER, &fast, [&](Event&) {
        order.push_back("fast" + std::to_string(fast.currentCount()));
        if (fast.currentCount() == 1) {
            stopped.stop();
            reset.reset();
            restarted.reset();
            restarted.start();  // a full delay from now: not in this frame
        }
        if (fast.currentCount() == 2) fast.stop();  // its third tick at 30 ms is called off
    });
    for (Timer* t : {&stopped, &reset, &restarted})
        t->addEventListener(TimerEvent::TIMER, t, [&order](Event&) { order.push_back("other"); });
    for (Timer* t : {&fast, &stopped, &reset, &restarted}) t->start();
    ctx.advanceFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"fast1", "fast2"}));
    EXPECT_EQ(reset.currentCount(), 0);
    EXPECT_FALSE(reset.running());
    ctx.advanceFrame();  // the restarted one, 30 ms after the frame it was started in
    EXPECT_EQ(order.back(), "other");
    EXPECT_EQ(restarted.currentCount(), 1);
}

TEST(Timer, RepeatCountStopStartAndReset) {
    Context ctx;
    Timer clock(1000, 3);
    FireLog log;
    log.watch(ctx, clock);
    clock.start();
    ctx.advanceFrames(45);  // one tick, then half way to the next
    clock.stop();
    ctx.advanceFrames(300);  // a stopped timer never fires
    EXPECT_EQ(log.frames, (std::vector<std::int64_t>{30}));
    clock.start();  // a full delay from now, the count goes on
    ctx.advanceFrames(60);
    EXPECT_EQ(log.frames, (std::vector<std::int64_t>{30, 375, 405}));
    EXPECT_EQ(log.completes, 1);
    EXPECT_FALSE(clock.running());

    // The level clock's restart: repeat count again, count back to 0, start.
    clock.setRepeatCount(2);
    clock.reset();
    EXPECT_EQ(clock.currentCount(), 0);
    clock.start();
    ctx.advanceFrames(90);
    EXPECT_EQ(log.frames.size(), 5u);
    EXPECT_EQ(log.completes, 2);

    clock.start();  // completed: a new round from 0
    ctx.advanceFrames(30);
    EXPECT_EQ(clock.currentCount(), 1);
    EXPECT_TRUE(clock.running());
}

TEST(Timer, LastTickSeesARunningTimerAndOnlyAResetCallsOffCompletion) {
    // What a listener of a two-tick timer's second TIMER does, and what follows.
    struct Case {
        const char* what;
        void (*onLastTick)(Timer&);
        int completes;
        bool runningAfter;
        int countAfter;
    };
    const Case cases[] = {
        {"nothing", [](Timer&) {}, 1, false, 2},
        {"stop", [](Timer& t) { t.stop(); }, 1, false, 2},
        {"start", [](Timer& t) { t.start(); }, 1, false, 2},  // already running: no new round
        {"reset", [](Timer& t) { t.reset(); }, 0, false, 0},
        {"reset and start",
         [](Timer& t) {
             t.reset();
             t.start();
         },
         0, true, 0},
        {"more repeats", [](Timer& t) { t.setRepeatCount(5); }, 0, true, 2},
    };
    for (const Case& c : cases) {
        Context ctx;
        Timer t(100, 2);
        bool runningOnLastTick = false;
        int completes = 0;
        t.addEventListener(TimerEvent::TIMER, &t, [&](Event&) {
            if (t.currentCount() != 2) return;
            runningOnLastTick = t.running();
            c.onLastTick(t);
        });
        t.addEventListener(TimerEvent::TIMER_COMPLETE, {&t, 1}, [&](Event&) {
            EXPECT_FALSE(t.running()) << c.what;
            ++completes;
        });
        t.start();
        ctx.advanceFrames(6);  // the second tick at 200 ms, in frame 6
        EXPECT_TRUE(runningOnLastTick) << c.what;
        EXPECT_EQ(completes, c.completes) << c.what;
        EXPECT_EQ(t.running(), c.runningAfter) << c.what;
        EXPECT_EQ(t.currentCount(), c.countAfter) << c.what;
    }
}

TEST(Timer, DestroyedTimersNeverFireAndMayDestroyThemselves) {
    Context ctx;
    int fired = 0;
    auto doomed = std::make_unique<Timer>(1000.0 / 30);
    doomed->addEventListener(TimerEvent::TIMER, doomed.get(), [&](Event&) { ++fired; });
    doomed->start();
    doomed.reset();
    ctx.advanceFrames(5);
    EXPECT_EQ(fired, 0);

    // A one-shot wait that drops itself in its own handler, as the game's waits do; a second
    // timer due in the same frame still fires.
    auto wait = std::make_unique<Timer>(10, 1);
    Timer other(20, 1);
    int otherFired = 0;
    wait->addEventListener(TimerEvent::TIMER, wait.get(), [&](Event&) {
        ++fired;
        wait.reset();
    });
    other.addEventListener(TimerEvent::TIMER, &other, [&](Event&) { ++otherFired; });
    wait->start();
    other.start();
    ctx.advanceFrame();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(otherFired, 1);
}

TEST(Timer, RejectsNonsenseAndNeedsAContext) {
    EXPECT_THROW(Timer(100), std::logic_error);
    Context ctx;
    EXPECT_THROW(Timer(-1), std::invalid_argument);
    EXPECT_THROW(Timer(std::nan("")), std::invalid_argument);
    EXPECT_THROW(Timer(100, -2), std::invalid_argument);
    Timer zero(0);  // clamped to one tick of the clock: fires, but finitely often per frame
    int fired = 0;
    zero.addEventListener(TimerEvent::TIMER, &zero, [&](Event&) { ++fired; });
    zero.start();
    ctx.advanceFrame();
    EXPECT_EQ(fired, Context::TICKS_PER_FRAME);
}

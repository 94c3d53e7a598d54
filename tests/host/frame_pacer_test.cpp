#include <gtest/gtest.h>

#include "host/sdl/FramePacer.hpp"

using rolvanes::host::FramePacer;

constexpr std::int64_t kMs = 1'000'000;

TEST(FramePacer, ThirtyFramesEverySecondWithoutDrift) {
    FramePacer pacer;
    pacer.start(5 * kMs);
    std::int64_t frames = 0;
    // An hour of polling every 7 ms: the count must be exact at every whole second.
    for (std::int64_t t = 5 * kMs; t <= 5 * kMs + 3600'000 * kMs; t += 7 * kMs) {
        frames += pacer.takeDueFrames(t);
        std::int64_t elapsed = t - 5 * kMs;
        // Frames due by now: every k with k/30 s <= elapsed.
        ASSERT_EQ(frames, elapsed * 30 / 1'000'000'000 + 1) << "at " << elapsed / kMs << " ms";
    }
}

TEST(FramePacer, NextDueTimeIsTheWaitTarget) {
    FramePacer pacer;
    pacer.start(0);
    EXPECT_EQ(pacer.takeDueFrames(0), 1);
    EXPECT_EQ(pacer.nextDueNs(), 33'333'333);
    EXPECT_EQ(pacer.takeDueFrames(33'333'332), 0);
    EXPECT_EQ(pacer.takeDueFrames(33'333'333), 1);
}

TEST(FramePacer, ShortStallIsCaughtUpLongStallIsDropped) {
    FramePacer pacer;
    pacer.start(0);
    ASSERT_EQ(pacer.takeDueFrames(0), 1);
    // 200 ms late: the six frames due meanwhile all run, keeping wall-clock time.
    EXPECT_EQ(pacer.takeDueFrames(200 * kMs), 6);
    // Five seconds late: only the backlog limit's worth runs, then the schedule goes on from now.
    int burst = pacer.takeDueFrames(5200 * kMs);
    EXPECT_GE(burst, 7);
    EXPECT_LE(burst, 9);
    EXPECT_EQ(pacer.takeDueFrames(5200 * kMs + 1), 0);
    EXPECT_EQ(pacer.takeDueFrames(5200 * kMs + 34 * kMs), 1);
}

// The picture cadence in a simulated loop: the host's wake-ups at frames and slots, each wake-up a
// little late, each picture taking its cost and shown no sooner than its time, and the presents'
// gaps measured.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "host/sdl/PictureCadence.hpp"

using rolvanes::host::PictureCadence;

namespace {

constexpr std::int64_t kMs = 1'000'000;
constexpr std::int64_t kFrameNs = 1'000'000'000 / 30;

struct Presents {
    std::vector<std::int64_t> gaps;  // between presents, after the first half second
    int pictures = 0;                // after the first half second
    int refreshesPerPicture = 0;
};

// Two and a half seconds of the loop: it wakes for the next frame or the next picture slot,
// whichever comes first, late by up to 0.9 ms; a picture is drawn only when its slot has come.
Presents simulate(std::int64_t refreshNs, const std::vector<std::int64_t>& costs) {
    PictureCadence cadence;
    cadence.start(0, refreshNs);
    Presents run;
    std::int64_t now = 0, lastPresent = -1, nextFrame = 0;
    std::size_t drawn = 0;
    unsigned noise = 12345;
    while (now < 2500 * kMs) {
        while (nextFrame <= now) nextFrame += kFrameNs;  // frames run, and bring no picture
        std::int64_t slot = cadence.nextPictureNs(now);
        if (slot <= now) {
            std::int64_t cost = costs[drawn++ % costs.size()];
            now += cost;
            cadence.drawn(slot, cost, now);
            now = std::max(now, cadence.showAtNs(slot));
            if (now > 500 * kMs) {
                if (lastPresent >= 0) run.gaps.push_back(now - lastPresent);
                ++run.pictures;
            }
            lastPresent = now;
            continue;
        }
        noise = noise * 1103515245u + 12345u;
        now = std::min(slot, nextFrame) + static_cast<std::int64_t>((noise >> 8) % 900'000);
    }
    run.refreshesPerPicture = cadence.refreshesPerPicture();
    return run;
}

TEST(PictureCadence, EvenGapsAtTheRefreshOrItsMultipleAndNoExtraPictures) {
    constexpr std::int64_t hz60 = 1'000'000'000 / 60, hz75 = 1'000'000'000 / 75,
                           hz144 = 1'000'000'000 / 144;
    struct Case {
        std::int64_t refresh;
        std::vector<std::int64_t> costs;
        int every;
    } cases[] = {
        {hz60, {3 * kMs}, 1},   // quick: every refresh
        {hz60, {12 * kMs}, 2},  // a large window on the CPU
        {hz60, {30 * kMs}, 3},  // slower than two refreshes allow
        {hz75, {9 * kMs}, 2},   // 75 Hz
        {hz144, {3 * kMs}, 1},  // 144 Hz, quick
        {hz144, {5 * kMs}, 2},  // 144 Hz, over half a refresh
        {hz60, {7'900'000, 8'800'000}, 2},
        {hz60,
         {9 * kMs, 14 * kMs, 11 * kMs, 19 * kMs},
         2},  // uneven pictures, even gaps  // hovering at half a refresh: one cadence
    };
    for (const Case& c : cases) {
        Presents run = simulate(c.refresh, c.costs);
        std::int64_t interval = c.refresh * c.every;
        SCOPED_TRACE(testing::Message() << "refresh " << c.refresh << " cost " << c.costs[0]);
        EXPECT_EQ(run.refreshesPerPicture, c.every);
        // Two seconds' worth of pictures, not one more.
        EXPECT_NEAR(run.pictures, 2'000 * kMs / interval, 1);
        // Pictures of unequal cost too: each is shown at its lead after the slot.
        for (std::int64_t gap : run.gaps)
            EXPECT_NEAR(static_cast<double>(gap), static_cast<double>(interval), 1.5 * kMs);
    }
}

TEST(PictureCadence, ASlowPictureSkipsTheSlotsItMissedInsteadOfBeingFollowedAtOnce) {
    constexpr std::int64_t hz60 = 1'000'000'000 / 60;
    Presents run = simulate(hz60, {2 * kMs, 2 * kMs, 2 * kMs, 2 * kMs, 2 * kMs, 25 * kMs});
    EXPECT_EQ(run.refreshesPerPicture, 1);
    // The one after it comes at the next free slot: never a burst of two pictures.
    for (std::int64_t gap : run.gaps) EXPECT_GE(gap, hz60 / 2);
}

TEST(PictureCadence, APictureWantedAfterAStillSpellIsDrawnAtOnceOnTheGrid) {
    constexpr std::int64_t hz60 = 1'000'000'000 / 60;
    PictureCadence cadence;
    cadence.start(0, hz60);
    cadence.drawn(cadence.nextPictureNs(0), kMs, kMs);
    // Nothing for a while; then a change 5 ms after a slot: drawn now, for that slot.
    std::int64_t later = 40 * hz60 + 5 * kMs;
    EXPECT_EQ(cadence.nextPictureNs(later), 40 * hz60);
    cadence.drawn(40 * hz60, kMs, later + kMs);
    EXPECT_EQ(cadence.nextPictureNs(later), 41 * hz60);
}

}  // namespace

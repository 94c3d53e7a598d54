#include <gtest/gtest.h>

#include <cmath>

#include "host/sdl/PictureStats.hpp"

using rolvanes::host::PictureStats;

namespace {

constexpr std::int64_t kMs = 1'000'000;

TEST(PictureStats, GapsDrawTimesAndTheLastSecond) {
    PictureStats stats;
    // 120 pictures: gaps of 16 and 18 ms in turn, one of 50 ms; drawing 4 ms, presenting 1 ms.
    std::int64_t t = 0;
    for (int i = 0; i < 120; ++i) {
        t += i == 60 ? 50 * kMs : (i % 2 ? 16 * kMs : 18 * kMs);
        stats.noteDrawn(t, 4 * kMs, kMs);
    }
    EXPECT_EQ(stats.pictures(), 120);
    EXPECT_NEAR(stats.gapMedianMs(), 16.05, 0.06);  // the middle of its 0.1 ms bin
    EXPECT_NEAR(stats.gapP95Ms(), 18.05, 0.06);
    // 119 gaps (the first picture has none): 60 of 16, 58 of 18 and one of 50 ms.
    double mean = (60 * 16 + 58 * 18 + 50) / 119.0;
    double var =
        (60 * std::pow(16 - mean, 2) + 58 * std::pow(18 - mean, 2) + std::pow(50 - mean, 2)) /
        118.0;
    EXPECT_NEAR(stats.gapSdMs(), std::sqrt(var), 1e-6);
    EXPECT_NEAR(stats.presentsPerSecond(), 119.0 / (mean * 119 / 1000), 1e-6);
    EXPECT_NEAR(stats.drawMedianMs(), 4.05, 0.06);
    // The last whole second: about 1000 / 17 pictures.
    EXPECT_NEAR(stats.lastSecond().pictures, 58, 2);
    EXPECT_NEAR(stats.lastSecond().drawMs, 4, 1e-9);
    EXPECT_NEAR(stats.lastSecond().presentMs, 1, 1e-9);
}

TEST(PictureStats, TheSummaryIsOneLineOfTheNamedFigures) {
    PictureStats stats;
    std::string line = stats.summary(12.5, "cpu/software");
    for (const char* key :
         {"pictures=0 ", "presents_per_s=", "gap_ms_median=", "gap_ms_p95=", "gap_ms_sd=",
          "draw_ms_median=", "main_thread_cpu_pct=12.5 ", "renderer=cpu/software"})
        EXPECT_NE(line.find(key), std::string::npos) << key << " in " << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // A stall longer than the histogram goes to its last bin, not past it.
    stats.noteDrawn(0, 0, 0);
    stats.noteDrawn(10'000 * kMs, 900 * kMs, 0);
    EXPECT_NEAR(stats.gapMedianMs(), 249.95, 0.06);
}

}  // namespace

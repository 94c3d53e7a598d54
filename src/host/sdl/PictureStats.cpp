/*
 * Gathers timing figures picture by picture and turns them into a live readout and a summary of
 * the run. Each call to noteDrawn feeds the histograms, the exact gap sums and the second in
 * progress; the query methods only read what it left. Calls must come in order of shownNs, as gaps
 * and seconds are measured from earlier calls.
 */
#include "host/sdl/PictureStats.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace rolvanes::host {

namespace {

constexpr double kNsPerMs = 1e6;
constexpr std::int64_t kSecondNs = 1'000'000'000;

}  // namespace

void PictureStats::Histogram::add(std::int64_t ns) {
    // Negative times count as 0. For example, 12.34 ms falls in bin 123, which quantileMs reads
    // back as 12.35 ms.
    auto bin = static_cast<std::int64_t>(static_cast<double>(std::max<std::int64_t>(ns, 0)) /
                                         (kNsPerMs / 10));
    ++bins[static_cast<std::size_t>(std::min<std::int64_t>(bin, kBins - 1))];
    ++count;
}

// The middle of the bin holding the q-th of the values.
double PictureStats::Histogram::quantileMs(double q) const {
    if (count == 0) return 0;
    // Ranks count from 1: for ten values, q = 0.95 gives ceil(9.5), the tenth smallest. The clamp
    // keeps q = 0 from asking for rank 0.
    auto rank = static_cast<std::int64_t>(std::ceil(q * static_cast<double>(count)));
    rank = std::clamp<std::int64_t>(rank, 1, count);
    std::int64_t seen = 0;
    for (int i = 0; i < kBins; ++i) {
        seen += bins[static_cast<std::size_t>(i)];
        if (seen >= rank) return (i + 0.5) / 10;
    }
    return kBins / 10.0;
}

void PictureStats::noteDrawn(std::int64_t shownNs, std::int64_t drawNs, std::int64_t presentNs) {
    if (pictures_ == 0) {
        firstNs_ = secondStartNs_ = shownNs;
    } else {
        std::int64_t gap = shownNs - lastNs_;
        gaps_.add(gap);
        double ms = static_cast<double>(gap) / kNsPerMs;
        gapSum_ += ms;
        gapSquares_ += ms * ms;
    }
    draws_.add(drawNs);
    ++pictures_;
    lastNs_ = shownNs;
    // The picture that crosses the boundary is counted below, in the new second, so the finished
    // one is closed before it is added.
    if (shownNs - secondStartNs_ >= kSecondNs) {
        lastSecond_ = counting_;
        if (lastSecond_.pictures > 0) {
            // Until here drawMs and presentMs are sums; the division makes them means per picture.
            lastSecond_.drawMs /= lastSecond_.pictures;
            lastSecond_.presentMs /= lastSecond_.pictures;
        }
        counting_ = {};
        // Whole seconds on, so a long stall does not leave the count behind.
        secondStartNs_ += (shownNs - secondStartNs_) / kSecondNs * kSecondNs;
    }
    ++counting_.pictures;
    counting_.drawMs += static_cast<double>(drawNs) / kNsPerMs;
    counting_.presentMs += static_cast<double>(presentNs) / kNsPerMs;
}

double PictureStats::gapSdMs() const {
    if (gaps_.count < 2) return 0;
    auto n = static_cast<double>(gaps_.count);
    double mean = gapSum_ / n;
    // The sample deviation from running sums: gaps of 10 and 20 ms give (500 - 2 * 15 * 15) / 1 =
    // 50, so about 7.07 ms. Rounding can take the difference just below zero, hence the max before
    // the root.
    return std::sqrt(std::max(0.0, (gapSquares_ - n * mean * mean) / (n - 1)));
}

double PictureStats::presentsPerSecond() const {
    if (pictures_ < 2 || lastNs_ <= firstNs_) return 0;
    // Counts intervals, not pictures: 61 pictures spread over one second make 60 a second.
    return static_cast<double>(pictures_ - 1) * static_cast<double>(kSecondNs) /
           static_cast<double>(lastNs_ - firstNs_);
}

void PictureStats::readout(char* out, std::size_t size, int refreshesPerPicture,
                           const std::string& renderer) const {
    std::snprintf(out, size, "%d pictures/s  draw %.1f ms  present %.1f ms  every %d refresh  %s",
                  lastSecond_.pictures, lastSecond_.drawMs, lastSecond_.presentMs,
                  refreshesPerPicture, renderer.c_str());
}

std::string PictureStats::summary(double mainThreadCpuPct, const std::string& renderer) const {
    char line[256];
    std::snprintf(line, sizeof line,
                  "pictures=%lld presents_per_s=%.1f gap_ms_median=%.1f gap_ms_p95=%.1f "
                  "gap_ms_sd=%.2f draw_ms_median=%.1f main_thread_cpu_pct=%.1f renderer=",
                  static_cast<long long>(pictures_), presentsPerSecond(), gapMedianMs(), gapP95Ms(),
                  gapSdMs(), drawMedianMs(), mainThreadCpuPct);
    // The renderer's name is appended outside the fixed buffer, so its length cannot cut the line
    // short.
    return line + renderer;
}

}  // namespace rolvanes::host

// Figures of the window's pictures: how many, how evenly they were shown, what they cost.
//
// Every present is noted with what its drawing and its presenting took. The gaps between presents
// and the drawing times go into histograms of 0.1 ms bins (up to 250 ms, anything longer in the
// last bin), so a run of any length costs the same fixed memory and nothing is allocated while it
// runs; the median and 95th percentile are read from the bins, the mean and standard deviation
// from exact sums. The readout of F2 shows the last whole second; summary() the whole run, as
// one line of key=value pairs (see there).
//
// Times are nanoseconds on any monotonic clock.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace rolvanes::host {

class PictureStats {
  public:
    // The last whole second's figures, for the on-screen readout.
    struct Second {
        int pictures = 0;
        double drawMs = 0, presentMs = 0;  // mean per picture
    };

    void noteDrawn(std::int64_t shownNs, std::int64_t drawNs, std::int64_t presentNs);

    std::int64_t pictures() const { return pictures_; }
    double gapMedianMs() const { return gaps_.quantileMs(0.5); }
    double gapP95Ms() const { return gaps_.quantileMs(0.95); }
    double gapSdMs() const;
    double drawMedianMs() const { return draws_.quantileMs(0.5); }
    // Pictures shown per second between the first present and the last.
    double presentsPerSecond() const;
    const Second& lastSecond() const { return lastSecond_; }

    // The readout of F2 for the last second into `out` (one line, cut to `size`), with how many
    // refreshes a picture takes and the way pictures are drawn.
    void readout(char* out, std::size_t size, int refreshesPerPicture,
                 const std::string& renderer) const;

    // One line: pictures=… presents_per_s=… gap_ms_median=… gap_ms_p95=… gap_ms_sd=…
    // draw_ms_median=… main_thread_cpu_pct=… renderer=…
    std::string summary(double mainThreadCpuPct, const std::string& renderer) const;

  private:
    struct Histogram {
        static constexpr int kBins = 2500;  // 0.1 ms each
        std::array<std::uint32_t, kBins> bins{};
        std::int64_t count = 0;
        void add(std::int64_t ns);
        double quantileMs(double q) const;
    };

    Histogram gaps_, draws_;
    std::int64_t pictures_ = 0;
    std::int64_t firstNs_ = 0, lastNs_ = 0;
    double gapSum_ = 0, gapSquares_ = 0;  // in ms
    // The second being counted, and the last whole one.
    std::int64_t secondStartNs_ = 0;
    Second counting_, lastSecond_;
};

}  // namespace rolvanes::host

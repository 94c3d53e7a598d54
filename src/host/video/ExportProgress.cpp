/*
 * Turns a count of finished frames into a text bar and rewrites it over the last one with a
 * carriage return. update() holds back drawings that come too soon, line() does the arithmetic
 * from its arguments alone, and finish() moves off the line.
 */
#include "host/video/ExportProgress.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace rolvanes::host {

namespace {
constexpr int kBarWidth = 20;
constexpr auto kRedraw = std::chrono::milliseconds(250);
}  // namespace

ExportProgress::ExportProgress(std::ostream& out, std::int64_t total)
    : out_(out), total_(std::max<std::int64_t>(total, 0)), start_(Clock::now()) {}

std::string ExportProgress::line(std::int64_t done, std::int64_t total, double seconds) {
    // A total of 0 counts as done, which avoids dividing by it. For 1620 of 3600, part is 0.45: 9
    // of 20 marks and 45%.
    const double part = total > 0 ? std::clamp(static_cast<double>(done) / total, 0.0, 1.0) : 1.0;
    const int filled = static_cast<int>(part * kBarWidth);
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.append(static_cast<std::size_t>(kBarWidth - filled), '.');
    const double fps = seconds > 0 ? done / seconds : 0;
    char text[160];
    // At frame 0 there is no rate yet to divide by. At 212 fps, 1980 frames to go are 9.3 seconds,
    // shown as 0:09.
    if (fps > 0) {
        const long left = std::lround((total - done) / fps);
        std::snprintf(text, sizeof text,
                      "video [%s] %3d%%  %lld/%lld frames  %.0f fps  %ld:%02ld left", bar.c_str(),
                      static_cast<int>(part * 100), static_cast<long long>(done),
                      static_cast<long long>(total), fps, left / 60, left % 60);
    } else {
        std::snprintf(text, sizeof text, "video [%s] %3d%%  %lld/%lld frames", bar.c_str(),
                      static_cast<int>(part * 100), static_cast<long long>(done),
                      static_cast<long long>(total));
    }
    return text;
}

void ExportProgress::update(std::int64_t done) {
    const auto now = Clock::now();
    // The first call and the last frame are drawn whatever the time, so a short export still shows
    // its 100%.
    if (any_ && now - drawn_ < kRedraw && done < total_) return;
    drawn_ = now;
    any_ = true;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    // Padding wipes what a longer line before left behind.
    out_ << '\r' << line(done, total_, seconds) << "   " << std::flush;
}

void ExportProgress::finish() {
    if (any_) out_ << '\n' << std::flush;
    any_ = false;
}

}  // namespace rolvanes::host

#include "host/sdl/FramePacer.hpp"

#include <cassert>

namespace rolvanes::host {

FramePacer::FramePacer(int framesPerSecond, std::int64_t maxBacklogNs)
    : fps_(framesPerSecond), maxBacklogNs_(maxBacklogNs) {
    assert(framesPerSecond > 0 && "the frame rate must be above 0");
    assert(maxBacklogNs >= 0 && "the backlog limit must not be negative");
}

void FramePacer::start(std::int64_t nowNs) {
    originNs_ = nowNs;
    next_ = 0;
}

int FramePacer::takeDueFrames(std::int64_t nowNs) {
    if (nowNs < dueNs(next_)) return 0;
    if (nowNs - dueNs(next_) > maxBacklogNs_) {
        // Forget the stall: restart the schedule so that exactly the backlog limit's worth of
        // frames is due now, and nothing older.
        std::int64_t keep = maxBacklogNs_ * fps_ / 1'000'000'000;
        originNs_ = nowNs - keep * 1'000'000'000 / fps_;
        next_ = 0;
    }
    std::int64_t first = next_;
    while (dueNs(next_) <= nowNs) ++next_;
    // Keep the frame numbers small so the products above never overflow, without moving any
    // due time: shift whole seconds from the counter into the origin.
    if (next_ >= fps_) {
        std::int64_t seconds = next_ / fps_;
        originNs_ += seconds * 1'000'000'000;
        next_ -= seconds * fps_;
        first -= seconds * fps_;
    }
    return static_cast<int>(next_ - first);
}

}  // namespace rolvanes::host

// Paces the stage's frames against the wall clock.
//
// Frame k is due at origin + k/30 s, computed from k each time rather than by adding periods, so
// the schedule never drifts however long the game runs. When the machine falls behind (a slow
// frame, the window being dragged, a debugger), the frames of up to `maxBacklog` are caught up at
// once so the game keeps wall-clock time; anything older is dropped by moving the origin, so a long
// stall costs one short jump instead of a burst of frames that would make it fall further behind.
//
// Times are nanoseconds on any monotonic clock.
#pragma once

#include <cstdint>

namespace rolvanes::host {

class FramePacer {
  public:
    explicit FramePacer(int framesPerSecond = 30, std::int64_t maxBacklogNs = 250'000'000);

    // The first frame is due at `nowNs`.
    void start(std::int64_t nowNs);

    // How many frames to run now (0 when the next one is not due yet); marks them as run.
    int takeDueFrames(std::int64_t nowNs);

    // When the next frame is due.
    std::int64_t nextDueNs() const { return dueNs(next_); }

    int framesPerSecond() const { return fps_; }

  private:
    std::int64_t dueNs(std::int64_t frame) const {
        return originNs_ + frame * 1'000'000'000 / fps_;
    }

    int fps_;
    std::int64_t maxBacklogNs_;
    std::int64_t originNs_ = 0;
    std::int64_t next_ = 0;  // frames counted from the origin
};

}  // namespace rolvanes::host

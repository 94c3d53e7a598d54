// A replay's events delivered to the stage at their frames, as they were recorded.
//
// Each frame, before it runs, the events recorded for it (and any the feed has not given yet
// from before) are queued on the stage. Once the last has gone out the replay is done, and the
// player's own input is let through (see InputClock::live). A host dialog that a replayed frame
// opens takes its answer from the replay too (see ReplayInput.hpp), never from the player.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/Replay.hpp"

namespace runtime {
class Stage;
}

namespace rolvanes::host {

class ReplayFeed {
  public:
    // No replay (null) is a replay already done. It must outlive the feed.
    explicit ReplayFeed(const Replay* replay) : replay_(replay) {}

    // Queues on `stage` the events due by `frame`.
    void deliver(runtime::Stage& stage, std::int64_t frame);
    bool done() const;
    // The answer to the dialog up after `frame` frames: the replay's record of it (consumed), or
    // the answer that plays as headless does.
    ReplayEvent::Kind answerDialog(std::int64_t frame, bool quitAsked);

  private:
    const Replay* replay_;
    std::size_t next_ = 0;
};

}  // namespace rolvanes::host

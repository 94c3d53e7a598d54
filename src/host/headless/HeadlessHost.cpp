/*
 * Steps a context frame by frame, queueing the replay events due on the stage before each advance.
 * The replay position and frame count persist across run() calls, so a run can be split.
 */
#include "host/headless/HeadlessHost.hpp"

#include "host/ReplayInput.hpp"
#include "render/Snapshot.hpp"
#include "runtime/Context.hpp"
#include "runtime/Stage.hpp"

namespace rolvanes::host {

HeadlessHost::HeadlessHost(runtime::Context& context) : context_(context) {}

HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::setReplay(const Replay* replay) {
    replay_ = replay;
    nextEvent_ = 0;
}

bool HeadlessHost::deliverEventsOf(std::int64_t frame) {
    if (!replay_) return true;
    runtime::Stage& stage = *context_.stage();
    const auto& events = replay_->events;
    // Relies on events sorted by frame: the first later one stops the loop.
    for (; nextEvent_ < events.size() && events[nextEvent_].frame <= frame; ++nextEvent_) {
        // A quit isn't consumed, so further run() calls return 0 until setReplay().
        const ReplayEvent& e = events[nextEvent_];
        // The window left here: a headless run of the same replay ends with it.
        if (e.kind == ReplayEvent::Kind::QuitYes) return false;
        queueReplayInput(stage, e);
    }
    return true;
}

std::int64_t HeadlessHost::run(std::int64_t frames) {
    std::int64_t ran = 0;
    while (ran < frames && !(stopRequested_ && stopRequested_())) {
        // Breaking before the advance leaves the quit's frame uncounted: from frame 0, a quit at 5
        // returns 5.
        if (!deliverEventsOf(frame_)) break;
        context_.advanceFrame();
        ++frame_;
        ++ran;
    }
    return ran;
}

std::string HeadlessHost::snapshot(const std::string& path, int width, int height) const {
    return render::writeSnapshot(*context_.stage(), path, width, height);
}

}  // namespace rolvanes::host

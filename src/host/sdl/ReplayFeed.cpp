#include "host/sdl/ReplayFeed.hpp"

#include "host/Replay.hpp"
#include "runtime/Stage.hpp"

namespace rolvanes::host {

bool ReplayFeed::done() const {
    return !replay_ || next_ >= replay_->events.size();
}

void ReplayFeed::deliver(runtime::Stage& stage, std::int64_t frame) {
    if (!replay_) return;
    const auto& events = replay_->events;
    for (; next_ < events.size() && events[next_].frame <= frame; ++next_) {
        const ReplayEvent& ev = events[next_];
        switch (ev.kind) {
            case ReplayEvent::Kind::Down:
                stage.queueKeyDown(ev.code);
                break;
            case ReplayEvent::Kind::Up:
                stage.queueKeyUp(ev.code);
                break;
            case ReplayEvent::Kind::Click:
                stage.queueClick(ev.x, ev.y);
                break;
        }
    }
}

}  // namespace rolvanes::host

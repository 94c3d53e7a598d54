#include "host/headless/HeadlessHost.hpp"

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

void HeadlessHost::deliverEventsOf(std::int64_t frame) {
    if (!replay_) return;
    runtime::Stage& stage = *context_.stage();
    const auto& events = replay_->events;
    for (; nextEvent_ < events.size() && events[nextEvent_].frame <= frame; ++nextEvent_) {
        const ReplayEvent& e = events[nextEvent_];
        switch (e.kind) {
            case ReplayEvent::Kind::Down:
                stage.queueKeyDown(e.code);
                break;
            case ReplayEvent::Kind::Up:
                stage.queueKeyUp(e.code);
                break;
            case ReplayEvent::Kind::Click:
                stage.queueClick(e.x, e.y);
                break;
        }
    }
}

std::int64_t HeadlessHost::run(std::int64_t frames) {
    std::int64_t ran = 0;
    while (ran < frames) {
        deliverEventsOf(frame_);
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

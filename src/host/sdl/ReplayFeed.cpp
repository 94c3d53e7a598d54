/*
 * Plays a recording back through one position, next_: deliver moves it past the events it queues,
 * and answerDialog looks for the dialog's answer from there.
 */
#include "host/sdl/ReplayFeed.hpp"

#include "host/ReplayInput.hpp"
#include "runtime/Stage.hpp"

namespace rolvanes::host {

bool ReplayFeed::done() const {
    return !replay_ || next_ >= replay_->events.size();
}

void ReplayFeed::deliver(runtime::Stage& stage, std::int64_t frame) {
    if (!replay_) return;
    // Relies on events being in frame order, as the loop stops at the first later one.
    const auto& events = replay_->events;
    for (; next_ < events.size() && events[next_].frame <= frame; ++next_)
        queueReplayInput(stage, events[next_]);
}

ReplayEvent::Kind ReplayFeed::answerDialog(std::int64_t frame, bool quitAsked) {
    if (!replay_) return quitAsked ? ReplayEvent::Kind::QuitNo : ReplayEvent::Kind::CloseScores;
    return dialogAnswerFromReplay(*replay_, next_, frame, quitAsked);
}

}  // namespace rolvanes::host

/*
 * Passes key and click events to the stage and answers the window's dialogs from the replay,
 * leaving the caller to hold the position in the event list.
 */
#include "host/ReplayInput.hpp"

#include "runtime/Stage.hpp"

namespace rolvanes::host {

void queueReplayInput(runtime::Stage& stage, const ReplayEvent& event) {
    switch (event.kind) {
        case ReplayEvent::Kind::Down:
            stage.queueKeyDown(event.code);
            break;
        case ReplayEvent::Kind::Up:
            stage.queueKeyUp(event.code);
            break;
        case ReplayEvent::Kind::Click:
            stage.queueClick(event.x, event.y);
            break;
        case ReplayEvent::Kind::QuitYes:
        case ReplayEvent::Kind::QuitNo:
        case ReplayEvent::Kind::CloseScores:
            break;
    }
}

ReplayEvent::Kind dialogAnswerFromReplay(const Replay& replay, std::size_t& next,
                                         std::int64_t frame, bool quitAsked) {
    using Kind = ReplayEvent::Kind;
    if (next < replay.events.size()) {
        const ReplayEvent& e = replay.events[next];
        bool fits = quitAsked ? (e.kind == Kind::QuitYes || e.kind == Kind::QuitNo)
                              : e.kind == Kind::CloseScores;
        // An answer recorded for a later frame stays in place: with the dialog up at frame 812,
        // "812 quit no" is consumed, while "900 quit yes" is left and QuitNo returned.
        if (fits && e.frame <= frame) {
            ++next;
            return e.kind;
        }
    }
    return quitAsked ? Kind::QuitNo : Kind::CloseScores;
}

}  // namespace rolvanes::host

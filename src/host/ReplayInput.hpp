// Hands a replay's input to the stage, the same way in every host.
#pragma once

#include "host/Replay.hpp"

namespace runtime {
class Stage;
}

namespace rolvanes::host {

// Queues a key or click event on the stage for the next frame; an answer to a window's dialog is
// not input of the game and is left to the host.
void queueReplayInput(runtime::Stage& stage, const ReplayEvent& event);

// The answer to the window's dialog that is up after `frame` frames of playback: the replay's own
// record when its next event is an answer to this dialog (which is then consumed, `next` moving
// past it), else the answer that plays as headless does, where no dialog opens: No to "Quit?"
// (QuitNo), the high-score table closed (CloseScores).
ReplayEvent::Kind dialogAnswerFromReplay(const Replay& replay, std::size_t& next,
                                         std::int64_t frame, bool quitAsked);

}  // namespace rolvanes::host

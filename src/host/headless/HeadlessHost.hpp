// The headless host: no window, no audio device, no wall clock. Frames advance on the virtual
// clock as fast as the machine allows; scripted input (a replay) is queued at the start of its
// frame, before the frame's timers and ENTER_FRAME; the last frame can be written as PNG.
//
// Frame numbers count the frames this host has run, from 0, the way a replay numbers them.
// A Back key never ends a headless run: there is no one to ask "Quit?", and a replay recorded in
// the window past a Back key (answered No there) must go on just the same. A run recorded up to a
// Yes ends there, at the replay's `quit yes`, with the same frame count as in the window.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "host/Replay.hpp"

namespace runtime {
class Context;
}

namespace rolvanes::host {

class HeadlessHost {
  public:
    // The host drives the context's stage; the context must outlive the host.
    explicit HeadlessHost(runtime::Context& context);
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Plays `replay`'s events from here on, at their frames (events of frames already run are
    // delivered at the next frame). The replay must outlive the run; null stops playback.
    void setReplay(const Replay* replay);

    // Runs `frames` more frames, fewer when the replay quits or a stop is asked for. Returns how
    // many ran.
    std::int64_t run(std::int64_t frames);

    // Asked before every frame; true ends the run there (a signal to stop, say).
    void setStopRequested(std::function<bool()> stop) { stopRequested_ = std::move(stop); }

    std::int64_t framesRun() const { return frame_; }

    // Renders the stage as it is now into a PNG of the given size; "" or a one-line reason.
    std::string snapshot(const std::string& path, int width = 640, int height = 480) const;

  private:
    // False when the replay quits before this frame.
    bool deliverEventsOf(std::int64_t frame);

    runtime::Context& context_;
    const Replay* replay_ = nullptr;
    std::size_t nextEvent_ = 0;
    std::int64_t frame_ = 0;
    std::function<bool()> stopRequested_;
};

}  // namespace rolvanes::host

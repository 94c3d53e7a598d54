// The headless host: no window, no audio device, no wall clock. Frames advance on the virtual
// clock as fast as the machine allows; scripted input (a replay) is queued at the start of its
// frame, before the frame's timers and ENTER_FRAME; the last frame can be written as PNG.
//
// Frame numbers count the frames this host has run, from 0, the way a replay numbers them.
// As on the desktop, a Back key whose default action no listener prevents ends the run after the
// frame it came in.
#pragma once

#include <cstdint>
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

    // Runs up to `frames` more frames; fewer when the application asks to leave. Returns how
    // many ran.
    std::int64_t run(std::int64_t frames);

    std::int64_t framesRun() const { return frame_; }
    bool exitRequested() const { return exitRequested_; }

    // Renders the stage as it is now into a PNG of the given size; "" or a one-line reason.
    std::string snapshot(const std::string& path, int width = 640, int height = 480) const;

  private:
    void deliverEventsOf(std::int64_t frame);

    runtime::Context& context_;
    const Replay* replay_ = nullptr;
    std::size_t nextEvent_ = 0;
    std::int64_t frame_ = 0;
    bool exitRequested_ = false;
};

}  // namespace rolvanes::host

// The desktop host: an SDL2 window showing the stage, paced at the stage's 30 frames per second
// against the wall clock.
//
// Each frame: the input that arrived since the last one (keys, clicks mapped from the window to
// the stage, focus changes) is queued on the stage, the frame is advanced, and the stage is drawn
// with cairo at the window's pixel size into a streaming texture. Between frames the host sleeps
// in SDL_WaitEventTimeout until the next frame is due or input arrives; it never spins.
//
// How the stage fills the window follows the stage's scaleMode: ExactFit stretches it over the
// whole window, the other modes keep its proportions with bars. The stage's displayState is not
// followed: on the desktop the player chooses full screen (--fullscreen, or F11 at any time).
//
// With a replay, its events are delivered at their frames and the live keyboard and mouse are
// ignored until the replay's last event has gone out, so the run plays back exactly; afterwards
// the player takes over. With a recorder, the live input is recorded at the frame it is delivered.
// The run ends when the window is closed, when the application asks to leave (a Back key nobody
// prevented, or exitApplication), or after `maxFrames`.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/Replay.hpp"
#include "host/sdl/FramePacer.hpp"
#include "render/Renderer.hpp"

namespace runtime {
class Context;
}

namespace rolvanes::host {

struct WindowSettings {
    std::string title = "Rolvanes";
    bool fullscreen = false;
    std::optional<std::int64_t> maxFrames;
    const Replay* replay = nullptr;      // must outlive the run
    ReplayRecorder* recorder = nullptr;  // must outlive the run
};

class WindowHost {
  public:
    WindowHost(runtime::Context& context, WindowSettings settings);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Creates the window; "" or a one-line reason (no display, for instance).
    std::string open();
    // Runs until the run ends (see above). Returns the number of frames run.
    std::int64_t run();

    // Asks the loop to end after the current frame (for the host services' exitApplication).
    void requestExit() { exitRequested_ = true; }
    std::int64_t framesRun() const { return frame_; }
    // The window, once open (for tests that feed it events, and for the desktop host's dialogs).
    SDL_Window* window() const { return window_; }

  private:
    void handle(const SDL_Event& event);
    void queueKey(bool down, SDL_Keycode key, bool repeat);
    void queueClick(int windowX, int windowY);
    std::optional<render::StagePoint> toStage(int windowX, int windowY) const;
    bool liveInputAllowed() const;
    void deliverReplayEvents();
    void runFrame();
    void present();
    void updateCursor();
    void updateViewport();
    void toggleFullscreen();
    static std::int64_t nowNs();

    runtime::Context& context_;
    WindowSettings settings_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    SDL_Cursor* arrowCursor_ = nullptr;
    SDL_Cursor* handCursor_ = nullptr;
    bool handShown_ = false;
    std::unique_ptr<render::Renderer> renderer_;
    FramePacer pacer_;
    std::size_t nextReplayEvent_ = 0;
    std::int64_t frame_ = 0;
    bool exitRequested_ = false;
    bool closed_ = false;
    int lastMouseX_ = -1, lastMouseY_ = -1;
};

}  // namespace rolvanes::host

// The desktop host: an SDL2 window showing the stage, paced at the stage's 30 frames per second
// against the wall clock, drawn at the display's own rate.
//
// The host owns the loop and wires its parts: the InputRouter takes the window's input to the
// game, the Presenter draws and shows the pictures, the FramePacer says when frames are due and
// the FrameInterpolator blends the pictures between them.
//
// Each simulation frame: the input that arrived since the last one is queued on the stage (with a
// replay, its events at their frames), the frame is advanced, and the display list's transforms
// are captured. Drawing is separate, on one cadence (PictureCadence): blended pictures at every
// refresh while something moves (every second one where a picture takes long to draw), and at
// the next slot when something changed otherwise; a frame falling due never brings a picture of
// its own. Between frames and pictures the host sleeps in SDL_WaitEventTimeout; it never spins.
//
// Full screen uses the desktop's own mode (F11, Alt+Enter, --fullscreen); F3 shows the physics
// outlines over the picture, F2 a readout of the pictures' figures (PictureStats). While the quit
// confirmation or the high-score table is up, the game waits (no frames, sound paused) and the
// picture is drawn only when the overlay changes.
//
// A dialog that a replayed frame opens is answered from the replay (see ReplayInput.hpp), never
// waited for. The run ends when the window is closed, when the application asks to leave (a Back
// key nobody prevented, the services' exit, Yes in the quit confirmation), when asked to stop
// (`stopRequested`, a signal say), or after `maxFrames`.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "host/Replay.hpp"
#include "host/FrameInterpolator.hpp"
#include "host/Settings.hpp"
#include "host/sdl/FramePacer.hpp"
#include "host/sdl/InputRouter.hpp"
#include "host/sdl/PictureCadence.hpp"
#include "host/sdl/PictureStats.hpp"
#include "host/sdl/Presenter.hpp"
#include "host/sdl/ReplayFeed.hpp"
#include "render/Renderer.hpp"

namespace runtime {
class Context;
}

namespace rolvanes::host {

class DesktopServices;

struct WindowSettings {
    std::string title = "Rolvanes";
    bool fullscreen = false;
    bool keepAspect = false;
    RendererChoice renderer = RendererChoice::Auto;
    std::optional<std::int64_t> maxFrames;
    // Asked between frames; true ends the run as a closed window would (a signal to stop, say).
    std::function<bool()> stopRequested;
    const Replay* replay = nullptr;       // must outlive the run
    ReplayRecorder* recorder = nullptr;   // must outlive the run
    DesktopServices* services = nullptr;  // the context's host services, if they are these
    // The player's settings for this run (the file's, with the command line's over them), and
    // the file the settings screen keeps its changes in (null: kept for the run only). The
    // fullscreen and keepAspect above are the run's; the screen changes them for the run and
    // the file alike.
    Settings player;
    SettingsFile* playerFile = nullptr;
    // The name of the game's flow state (Program::flowState): in "Playing" the player's going
    // away pauses the game, over "StartScreen" and "Paused" the settings can be opened.
    std::function<std::string()> flowState;
    // Paints the physics outlines for the F3 view (see Program::paintOutlines).
    std::function<void(cairo_t*, const render::Viewport&)> paintOutlines;
    // Called on every turn of the loop, between frames (a watched level file polls here).
    std::function<void()> betweenFrames;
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
    // Asks the loop to end after the current frame.
    void requestExit() { exitRequested_ = true; }

    std::int64_t framesRun() const { return clock_.frame; }
    std::int64_t picturesDrawn() const { return presenter_.pictures(); }
    bool outlinesShown() const { return outlinesShown_; }
    // The window, once open (for tests that feed it events).
    SDL_Window* window() const { return presenter_.window(); }
    // The last picture drawn.
    const render::Canvas* canvas() const { return presenter_.canvas(); }
    InputRouter& input() { return router_; }
    SettingsScreen& settingsScreen() { return settingsScreen_; }
    const WindowSettings& settings() const { return settings_; }
    // The run's picture figures as one key=value line (see PictureStats::summary), once run()
    // has returned.
    std::string statsLine() const;
    const PictureStats& stats() const { return stats_; }
    // The main thread's CPU time over the last run().
    double mainThreadCpuMs() const { return static_cast<double>(runCpuNs_) / 1e6; }

  private:
    // SDL's video and gamepad subsystems, let go of after everything that used them.
    struct SdlVideo {
        bool up = false;
        ~SdlVideo();
    };

    void handle(const SDL_Event& event);
    bool hostKey(const SDL_KeyboardEvent& key);
    void windowEvent(const SDL_WindowEvent& event);
    void runFrame();
    void answerFromReplay();
    void draw(double t, std::int64_t slotNs);
    void holdFor(bool hold);
    void applySettings(const Settings& now, SettingsScreen::Control what);
    bool modal() const;
    bool pictureStale() const;
    bool pictureWanted(bool smooth) const;
    std::uint64_t overlayState() const;
    render::ScaleMode scaleMode() const;

    runtime::Context& context_;
    WindowSettings settings_;
    SdlVideo video_;
    InputClock clock_;
    Presenter presenter_;
    SettingsScreen settingsScreen_;
    InputRouter router_;
    ReplayFeed replay_;
    FramePacer pacer_;
    FrameInterpolator interpolator_;
    PictureCadence cadence_;
    PictureStats stats_;
    char readout_[160] = {};
    std::int64_t runWallNs_ = 0, runCpuNs_ = 0;

    bool lastFrameReplayed_ = false;  // the last frame run still took its input from the replay
    bool exitRequested_ = false;
    bool closed_ = false;
    bool minimized_ = false;
    bool outlinesShown_ = false;
    bool readoutShown_ = false;
    bool redrawWanted_ = true;
    bool holding_ = false;  // the game waits for an answer to an overlay
    std::uint64_t drawnDigest_ = 0;
    std::uint64_t drawnOverlay_ = 0;
    std::int64_t drawnFrame_ = -1;
};

}  // namespace rolvanes::host

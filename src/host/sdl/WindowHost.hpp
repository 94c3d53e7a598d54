// The desktop host: an SDL2 window showing the stage, paced at the stage's 30 frames per second
// against the wall clock, drawn at the display's own rate.
//
// Each simulation frame: the input that arrived since the last one (keys, gamepad, clicks and
// touches mapped from the window to the stage, focus changes) is queued on the stage, the frame is
// advanced, and the display list's transforms are captured. Drawing is separate: the stage is drawn
// with cairo at the window's pixel size, blended between the last two frames (FrameInterpolator)
// at every refresh while something moves (every second or third one where a picture takes long to
// draw, see blendedRefreshNs), and only when something changed otherwise. Between
// frames and refreshes the host sleeps in SDL_WaitEventTimeout; it never spins.
//
// The stage fills the window, stretched as the stage's scaleMode asks, or with bars when the player
// keeps the aspect ratio (keepAspect). Full screen uses the desktop's own mode (F11, Alt+Enter,
// --fullscreen). F3 shows the physics outlines over the picture.
//
// While the quit confirmation or the high-score table is up, the game waits (no frames, sound
// paused) and the picture is drawn only when the overlay changes.
//
// Input: arrows, space and Enter as the game's key codes, Escape as the host's Back key and the
// Menu key as its Menu key; a gamepad's d-pad and left stick as the arrows, A as space, Start as
// the status bar's pause button (Enter where a screen is up), Back as the Back key. With host
// services, the quit confirmation and the high-score table take the pointer and keys while they are
// up, and the control pad's keys go to the services' key handlers.
//
// With a replay, its events are delivered at their frames and the live input is ignored until the
// replay's last event has gone out, so the run plays back exactly; afterwards the player takes
// over. With a recorder, the live input is recorded at the frame it is delivered. The run ends when
// the window is closed, when the application asks to leave (a Back key nobody prevented, the
// services' exit, Yes in the quit confirmation), or after `maxFrames`.
#pragma once

#include <SDL.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/Replay.hpp"
#include "host/FrameInterpolator.hpp"
#include "host/sdl/FramePacer.hpp"
#include "host/sdl/HostOverlays.hpp"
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
    std::optional<std::int64_t> maxFrames;
    const Replay* replay = nullptr;       // must outlive the run
    ReplayRecorder* recorder = nullptr;   // must outlive the run
    DesktopServices* services = nullptr;  // the context's host services, if they are these
    // Paints the physics outlines for the F3 view (see Program::paintOutlines).
    std::function<void(cairo_t*, const render::Viewport&)> paintOutlines;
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

    std::int64_t framesRun() const { return frame_; }
    std::int64_t picturesDrawn() const { return pictures_; }
    bool outlinesShown() const { return outlinesShown_; }
    // The window, once open (for tests that feed it events).
    SDL_Window* window() const { return window_; }
    // The last picture drawn.
    const render::Canvas* canvas() const { return renderer_ ? &renderer_->canvas() : nullptr; }

  private:
    // Input.
    void handle(const SDL_Event& event);
    void onKey(bool down, const SDL_Keysym& key, bool repeat);
    bool modalKey(SDL_Keycode key);
    void answerQuit(bool quit);
    void stageKey(bool down, int code);
    void gamepadButton(bool down, int button);
    void gamepadAxis(int axis, int value);
    void gamepadKey(int source, int code, bool down);
    void startButton(bool down);
    void pointerDown(std::int64_t id, double windowX, double windowY);
    void pointerUp(std::int64_t id, double windowX, double windowY);
    void pointerMove(std::int64_t id, double windowX, double windowY);
    void pressPad(std::int64_t id, int padIndex);
    void releasePad(std::int64_t id);
    void releaseAllPad();
    void queueClick(render::StagePoint p);
    const void* buttonAt(render::StagePoint p) const;
    render::StagePoint toStage(double windowX, double windowY) const;
    bool liveInputAllowed() const;
    void focusChanged(bool focused);
    void passFocus();
    static std::pair<int, int> firstWindowSize();
    void openGamepad(int deviceIndex);
    void closeGamepad(SDL_JoystickID id);

    // Frames and pictures.
    void deliverReplayEvents();
    void runFrame();
    void draw(double t);
    void holdFor(bool hold);
    bool pictureStale() const;
    std::uint64_t overlayState() const;
    void updateCursor();
    void updateViewport();
    void updateRefreshRate();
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
    FrameInterpolator interpolator_;
    HostOverlays overlays_;

    std::size_t nextReplayEvent_ = 0;
    std::int64_t frame_ = 0;
    std::int64_t pictures_ = 0;
    bool exitRequested_ = false;
    bool closed_ = false;
    bool minimized_ = false;
    bool outlinesShown_ = false;
    bool redrawWanted_ = true;
    bool holding_ = false;  // the game waits for an answer to an overlay
    std::int64_t refreshNs_ = 1'000'000'000 / 60;
    std::int64_t nextRefreshNs_ = 0;
    std::int64_t drawNs_ = 0;  // what a picture usually takes to draw
    std::uint64_t drawnDigest_ = 0;
    std::uint64_t drawnOverlay_ = 0;
    std::int64_t drawnFrame_ = -1;
    double lastMouseX_ = -1, lastMouseY_ = -1;
    // Whether the window has the keyboard, and what the stage was last told (the stage starts
    // out active).
    bool focused_ = true;
    bool stageFocused_ = true;

    // Keys the stage holds down (so a key-up is never lost to an overlay that opened meanwhile).
    std::bitset<256> stageHeld_;
    // Gamepads, and which of their sources (d-pad, stick) hold each arrow.
    std::vector<SDL_GameController*> gamepads_;
    std::map<int, unsigned> gamepadHolds_;  // key code → bit per source
    int stickX_ = 0, stickY_ = 0;           // -1, 0, 1
    bool startIsEnter_ = false;             // Start went down as Enter
    // Pointers (the mouse is -1, fingers by id) that hold a control pad key, and the ones that
    // pressed on an overlay's button.
    std::map<std::int64_t, int> padPointers_;
    std::map<std::int64_t, HostOverlays::Target> overlayPresses_;
    // The button each pointer went down on (null: none), for the click when it lifts.
    std::map<std::int64_t, const void*> stagePresses_;
    std::array<int, 5> padHolds_{};
};

}  // namespace rolvanes::host

// The window's input on its way to the game: keys, gamepads, mouse and touch, and the focus.
//
// Keys go through a binding table (KeyBindings) to the game's key codes; a gamepad's d-pad and left
// stick are the arrows, A is space, Start the status bar's pause button (Enter where a screen is
// up), Back the Back key. Pointers (the mouse and each finger) are mapped from the window to the
// stage by the presenter's PointerSpace; a click reaches the stage only if it is let go on the
// button it went down on. With host services, the quit confirmation and the high-score table take
// the pointer and keys while they are up (they are modal), and the control pad's keys go to the
// services' key handlers.
//
// While a replay still plays (InputClock::live false) live input is ignored, so the run plays back
// exactly. With a recorder, live input is recorded at the frame it is delivered, and so are the
// answers to the quit confirmation and the closing of the high-score table.
//
// The router holds no pointer into the display list between events; the context, services,
// recorder, clock and pointer space must outlive it.
#pragma once

#include <SDL.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/sdl/HostOverlays.hpp"
#include "host/sdl/KeyBindings.hpp"
#include "host/sdl/SettingsScreen.hpp"
#include "render/Viewport.hpp"

namespace runtime {
class Context;
}

namespace rolvanes::host {

class DesktopServices;
class ReplayRecorder;

// Where the run is: the frame live input is delivered at, and whether live input is let through
// (not while a replay still plays).
struct InputClock {
    std::int64_t frame = 0;
    bool live = true;
};

// Window points to stage units, and the window's size in points (fingers come in 0..1).
class PointerSpace {
  public:
    virtual ~PointerSpace() = default;
    virtual render::StagePoint toStage(double windowX, double windowY) const = 0;
    virtual std::pair<int, int> windowPoints() const = 0;
};

class InputRouter {
  public:
    InputRouter(runtime::Context& context, DesktopServices* services, ReplayRecorder* recorder,
                const InputClock& clock, const PointerSpace& space);
    ~InputRouter();
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;

    // Opens the gamepads already plugged in (once SDL's game controller subsystem is up).
    void openGamepads();

    // Takes one input event (keys, mouse, fingers, gamepads); anything else is ignored.
    void handle(const SDL_Event& event);
    // The window gained or lost the keyboard.
    void focusChanged(bool focused);
    // Tells the stage of a focus change it has not heard of yet, once live input is let through.
    void passFocus();
    // The mouse left the window.
    void mouseLeft() { lastMouseX_ = lastMouseY_ = -1; }
    // Lets go of the control pad's keys (when the pad goes away, or the run ends).
    void releaseAllPad();
    bool padHeld() const { return !padPointers_.empty(); }

    KeyBindings& bindings() { return bindings_; }
    // Whether the game is in play (a tank on the road, no screen, no wait, not paused): where
    // the player going away pauses it. Without it the game is never paused so.
    void setInPlay(std::function<bool()> inPlay) { inPlay_ = std::move(inPlay); }
    // Whether losing the window's focus pauses the game (else it only lets go of the keys).
    void setPauseOnFocusLoss(bool pause) { pauseOnFocusLoss_ = pause; }
    // Pauses the game as its pause button does, when in play and live (see the .cpp).
    void pauseForAbsence();
    // The settings screen the router feeds while it is up, and opens from the start and pause
    // screens (null: none); must outlive the router. `flowState` names the game's state.
    void setSettingsScreen(SettingsScreen* screen, std::function<std::string()> flowState) {
        settings_ = screen;
        flowState_ = std::move(flowState);
        overlays_.setSettings(screen, [this] { return settingsButtonPlace(); });
    }
    // Where the "Settings" button is shown now: 0 nowhere, 1 on the start screen, 2 on the
    // pause screen.
    int settingsButtonPlace() const;
    std::size_t gamepadsOpen() const { return gamepads_.size(); }
    const HostOverlays& overlays() const { return overlays_; }
    // The pad keys held down, in padKeys() order.
    std::array<bool, 5> heldPadKeys() const;
    // Whether the pointer is over something that reacts to a click (shown as a hand).
    bool handWanted() const;

  private:
    void onKey(bool down, const SDL_Keysym& key, bool repeat);
    bool modalKey(SDL_Keycode key);
    void answerQuit(bool quit);
    void closeScores();
    void stageKey(bool down, int code);
    void gamepadButton(bool down, int button);
    void gamepadAxis(int axis, int value);
    void gamepadKey(int source, int code, bool down);
    void startButton(bool down);
    bool clickPauseButton();
    void pointerDown(std::int64_t id, double windowX, double windowY);
    void pointerUp(std::int64_t id, double windowX, double windowY);
    void pointerMove(std::int64_t id, double windowX, double windowY);
    void finger(const SDL_TouchFingerEvent& e, Uint32 type);
    void pressPad(std::int64_t id, int padIndex);
    void releasePad(std::int64_t id);
    void queueClick(render::StagePoint p);
    const void* buttonAt(render::StagePoint p) const;
    bool modal() const;
    bool openSettings();
    void openGamepad(int deviceIndex);
    bool closeGamepad(SDL_JoystickID id);

    runtime::Context& context_;
    DesktopServices* services_;
    ReplayRecorder* recorder_;
    const InputClock& clock_;
    const PointerSpace& space_;
    KeyBindings bindings_;
    HostOverlays overlays_;
    std::function<bool()> inPlay_;
    SettingsScreen* settings_ = nullptr;
    std::function<std::string()> flowState_;
    bool pauseOnFocusLoss_ = true;
    std::int64_t absencePausedAt_ = -1;  // the frame the player's going away clicked pause at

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

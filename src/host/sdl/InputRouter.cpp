#include "host/sdl/InputRouter.hpp"

#include <cstdlib>

#include "host/Replay.hpp"
#include "host/sdl/DesktopServices.hpp"
#include "runtime/Context.hpp"
#include "runtime/DisplayObjectContainer.hpp"
#include "runtime/Keyboard.hpp"
#include "runtime/Sprite.hpp"
#include "runtime/Stage.hpp"

namespace rolvanes::host {

namespace {

namespace K = runtime::Keyboard;

// The left stick presses an arrow past the first value and lets go below the second, so a thumb
// resting near the edge does not chatter.
constexpr int kStickPress = 16000;
constexpr int kStickRelease = 11000;
constexpr int kSourceDpad = 1;
constexpr int kSourceStick = 2;
constexpr int kSourceButton = 4;
constexpr std::int64_t kMouse = -1;

// The first visible object of that name under `object`, topmost first.
const runtime::DisplayObject* findVisible(const runtime::DisplayObject& object,
                                          const std::string& name) {
    if (!object.visible) return nullptr;
    if (object.name == name) return &object;
    if (auto* c = dynamic_cast<const runtime::DisplayObjectContainer*>(&object)) {
        const auto& children = c->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (*it)
                if (const runtime::DisplayObject* found = findVisible(**it, name)) return found;
    }
    return nullptr;
}

}  // namespace

// The button (a sprite in button mode) under a stage point, or null over anything else. Only
// compared, never followed: it may be gone by the time the pointer lifts.
const void* InputRouter::buttonAt(render::StagePoint p) const {
    if (!render::Viewport::onStage(p)) return nullptr;
    std::shared_ptr<runtime::DisplayObject> target = context_.stage()->clickTargetAt(p.x, p.y);
    for (runtime::DisplayObject* o = target.get(); o; o = o->parent()) {
        auto* sprite = dynamic_cast<runtime::Sprite*>(o);
        if (sprite && sprite->buttonMode) return sprite;
    }
    return nullptr;
}

InputRouter::InputRouter(runtime::Context& context, DesktopServices* services,
                         ReplayRecorder* recorder, const InputClock& clock,
                         const PointerSpace& space)
    : context_(context), services_(services), recorder_(recorder), clock_(clock), space_(space) {
    overlays_.setLibrary(&context_.library());
}

InputRouter::~InputRouter() {
    for (SDL_GameController* pad : gamepads_) SDL_GameControllerClose(pad);
}

bool InputRouter::modal() const {
    return (services_ && HostOverlays::modal(*services_)) || (settings_ && settings_->isOpen());
}

int InputRouter::settingsButtonPlace() const {
    if (!settings_ || modal() || !flowState_ || !clock_.live) return 0;
    std::string state = flowState_();
    return state == "StartScreen" ? 1 : state == "Paused" ? 2 : 0;
}

// Opens the settings screen where its button is shown; false where it is not.
bool InputRouter::openSettings() {
    if (settingsButtonPlace() == 0) return false;
    // Keys held when it opens are let go, as when the window loses the keyboard.
    for (int code = 0; code < static_cast<int>(stageHeld_.size()); ++code)
        if (stageHeld_[static_cast<std::size_t>(code)]) stageKey(false, code);
    for (auto& [code, sources] : gamepadHolds_) sources = 0;
    stickX_ = stickY_ = 0;
    if (services_) releaseAllPad();
    settings_->openWith();
    return true;
}

std::array<bool, 5> InputRouter::heldPadKeys() const {
    std::array<bool, 5> held{};
    for (std::size_t i = 0; i < held.size(); ++i) held[i] = padHolds_[i] > 0;
    return held;
}

bool InputRouter::handWanted() const {
    if (lastMouseX_ < 0) return false;
    render::StagePoint p = space_.toStage(lastMouseX_, lastMouseY_);
    HostOverlays::Target over =
        services_ ? HostOverlays::hitAt(*services_, p).target : HostOverlays::Target::None;
    if (over != HostOverlays::Target::None) return true;
    if (int place = settingsButtonPlace();
        place != 0 && SettingsScreen::onOpenButton(p, place == 1))
        return true;
    return !modal() && render::Viewport::onStage(p) && context_.stage()->handCursorAt(p.x, p.y);
}

void InputRouter::openGamepads() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) openGamepad(i);
}

void InputRouter::openGamepad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* pad : gamepads_)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) gamepads_.push_back(pad);
}

bool InputRouter::closeGamepad(SDL_JoystickID id) {
    bool closed = false;
    for (auto it = gamepads_.begin(); it != gamepads_.end(); ++it) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != id) continue;
        SDL_GameControllerClose(*it);
        gamepads_.erase(it);
        closed = true;
        break;
    }
    if (!gamepads_.empty()) return closed;
    // The last pad left with keys held: let them go, or the tank drives on by itself.
    for (auto& [code, sources] : gamepadHolds_) {
        if (sources != 0) stageKey(false, code);
        sources = 0;
    }
    stickX_ = stickY_ = 0;
    return closed;
}

// ---------------------------------------------------------------------------------------------
// Keys

void InputRouter::stageKey(bool down, int code) {
    if (code < 0 || code >= static_cast<int>(stageHeld_.size())) return;
    if (down == stageHeld_[static_cast<std::size_t>(code)]) return;
    stageHeld_[static_cast<std::size_t>(code)] = down;
    runtime::Stage& stage = *context_.stage();
    if (down) {
        stage.queueKeyDown(code);
        if (recorder_) recorder_->keyDown(clock_.frame, code);
    } else {
        stage.queueKeyUp(code);
        if (recorder_) recorder_->keyUp(clock_.frame, code);
    }
}

// The dialogs' answers go into the recording too, so the window plays them back unattended.
void InputRouter::answerQuit(bool quit) {
    services_->answerQuit(quit);
    if (recorder_) recorder_->quitAnswered(clock_.frame, quit);
}

void InputRouter::closeScores() {
    services_->closeLeaderboard();
    if (recorder_) recorder_->scoresClosed(clock_.frame);
}

// Keys for the quit confirmation or the high-score table; true when one of them took the key.
bool InputRouter::modalKey(SDL_Keycode key) {
    DesktopServices* s = services_;
    if (!modal()) return false;
    if (s->quitAsked()) {
        switch (key) {
            case SDLK_ESCAPE:
            case SDLK_AC_BACK:
            case SDLK_n:
                answerQuit(false);
                break;
            case SDLK_y:
                answerQuit(true);
                break;
            case SDLK_LEFT:
            case SDLK_RIGHT:
            case SDLK_TAB:
                overlays_.selectQuit(!overlays_.quitYesSelected());
                break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
            case SDLK_SPACE:
                answerQuit(overlays_.quitYesSelected());
                break;
            default:
                break;
        }
        if (!s->quitAsked()) overlays_.selectQuit(false);
    } else {
        switch (key) {
            case SDLK_ESCAPE:
            case SDLK_AC_BACK:
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
            case SDLK_SPACE:
                closeScores();
                break;
            default:
                break;
        }
    }
    return true;
}

void InputRouter::onKey(bool down, const SDL_Keysym& key, bool repeat) {
    // The game makes its own repeats while a key is held.
    if (repeat) return;
    int code = bindings_.codeFor(key.sym);
    if (!down) {
        // A key the stage holds is always let go, whatever opened in between.
        if (code >= 0) stageKey(false, code);
        return;
    }
    if (settings_ && settings_->isOpen()) return settings_->key(key.sym, key.mod);
    if (modalKey(key.sym)) return;
    if (!clock_.live) return;
    if (key.sym == SDLK_s && code == 'S' && openSettings()) return;
    stageKey(true, code);
}

// ---------------------------------------------------------------------------------------------
// Gamepad

void InputRouter::gamepadKey(int source, int code, bool down) {
    unsigned& sources = gamepadHolds_[code];
    unsigned before = sources;
    if (down)
        sources |= static_cast<unsigned>(source);
    else
        sources &= ~static_cast<unsigned>(source);
    if ((before == 0) == (sources == 0)) return;
    if (sources != 0 && (!clock_.live || modal())) {
        sources = 0;
        return;
    }
    stageKey(sources != 0, code);
}

void InputRouter::gamepadButton(bool down, int button) {
    if (settings_ && settings_->isOpen()) {
        if (down) settings_->gamepadButton(button);
        return;
    }
    if (down && button == SDL_CONTROLLER_BUTTON_Y && bindings_.actionForButton(button) < 0 &&
        openSettings())
        return;
    if (down && modal()) {
        switch (button) {
            case SDL_CONTROLLER_BUTTON_A:
                modalKey(SDLK_RETURN);
                break;
            case SDL_CONTROLLER_BUTTON_B:
            case SDL_CONTROLLER_BUTTON_BACK:
                modalKey(SDLK_ESCAPE);
                break;
            case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                modalKey(SDLK_LEFT);
                break;
            default:
                break;
        }
        return;
    }
    // The player's binding first; the d-pad's directions are the arrows whatever else they do.
    int action = bindings_.actionForButton(button);
    if (action == static_cast<int>(Action::Pause)) return startButton(down);
    if (action >= 0)
        return gamepadKey(kSourceButton, actionKeyCode(static_cast<Action>(action)), down);
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            gamepadKey(kSourceDpad, K::UP, down);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            gamepadKey(kSourceDpad, K::DOWN, down);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            gamepadKey(kSourceDpad, K::LEFT, down);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            gamepadKey(kSourceDpad, K::RIGHT, down);
            break;
        // Tab: the level select's page switch.
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            gamepadKey(kSourceButton, K::TAB, down);
            break;
        default:
            break;
    }
}

void InputRouter::gamepadAxis(int axis, int value) {
    int* state = axis == SDL_CONTROLLER_AXIS_LEFTX   ? &stickX_
                 : axis == SDL_CONTROLLER_AXIS_LEFTY ? &stickY_
                                                     : nullptr;
    if (!state) return;
    int next = *state;
    if (value >= kStickPress)
        next = 1;
    else if (value <= -kStickPress)
        next = -1;
    else if (std::abs(value) < kStickRelease)
        next = 0;
    if (next == *state) return;
    int negative = axis == SDL_CONTROLLER_AXIS_LEFTX ? K::LEFT : K::UP;
    int positive = axis == SDL_CONTROLLER_AXIS_LEFTX ? K::RIGHT : K::DOWN;
    if (*state != 0) gamepadKey(kSourceStick, *state < 0 ? negative : positive, false);
    *state = next;
    if (next != 0) gamepadKey(kSourceStick, next < 0 ? negative : positive, true);
}

// Start is the pause button during play: a click on the status bar's own button, so a replay of
// the run holds the same click. Where that button is not the one a click would reach (a screen is
// up, or there is no status bar yet), Start is Enter, the main button of the screen, so a gamepad
// alone can play the whole game.
void InputRouter::startButton(bool down) {
    if (!down) {
        if (startIsEnter_) gamepadKey(kSourceButton, K::ENTER, false);
        startIsEnter_ = false;
        return;
    }
    if (!clock_.live) return;
    if (clickPauseButton()) return;
    startIsEnter_ = true;
    gamepadKey(kSourceButton, K::ENTER, true);
}

// A click on the status bar's pause button, where a click would reach it; false where not.
bool InputRouter::clickPauseButton() {
    runtime::Stage& stage = *context_.stage();
    const runtime::DisplayObject* button = findVisible(stage, "pauseBut");
    if (!button) return false;
    runtime::Rectangle b = button->getBounds(&stage);
    double x = b.x + b.width / 2, y = b.y + b.height / 2;
    std::shared_ptr<runtime::DisplayObject> hit = stage.clickTargetAt(x, y);
    for (const runtime::DisplayObject* t = hit.get(); t; t = t->parent()) {
        if (t != button) continue;
        queueClick({x, y});
        return true;
    }
    return false;
}

// The player went away (the window lost the keyboard or was minimised, the gamepad was pulled
// out): in play, the game is paused as its own pause button pauses it, the same click, so the
// pause screen, the clock and a recording of the run are all as if the player had clicked. Only
// in play: a screen, a wait or a pause already on is left alone, and a replay still playing is
// not the player's.
void InputRouter::pauseForAbsence() {
    if (!clock_.live || modal() || !inPlay_ || !inPlay_()) return;
    // Minimising brings the focus loss with it, in the same frame: a second click would be
    // the pause's undoing.
    if (absencePausedAt_ == clock_.frame) return;
    if (clickPauseButton()) absencePausedAt_ = clock_.frame;
}

// ---------------------------------------------------------------------------------------------
// Pointer: mouse and touch

void InputRouter::queueClick(render::StagePoint p) {
    if (!clock_.live || !render::Viewport::onStage(p)) return;  // on a bar
    context_.stage()->queueClick(p.x, p.y);
    if (recorder_) recorder_->click(clock_.frame, p.x, p.y);
}

void InputRouter::pressPad(std::int64_t id, int padIndex) {
    padPointers_[id] = padIndex;
    int code = HostOverlays::padKeys()[static_cast<std::size_t>(padIndex)].keyCode;
    if (padHolds_[static_cast<std::size_t>(padIndex)]++ == 0) {
        services_->padKey(true, code);
        if (recorder_) recorder_->keyDown(clock_.frame, code);
    }
}

void InputRouter::releasePad(std::int64_t id) {
    auto it = padPointers_.find(id);
    if (it == padPointers_.end()) return;
    auto index = static_cast<std::size_t>(it->second);
    padPointers_.erase(it);
    int code = HostOverlays::padKeys()[index].keyCode;
    if (--padHolds_[index] == 0) {
        services_->padKey(false, code);
        if (recorder_) recorder_->keyUp(clock_.frame, code);
    }
}

void InputRouter::releaseAllPad() {
    while (!padPointers_.empty()) {
        std::int64_t id = padPointers_.begin()->first;
        releasePad(id);
        // The finger is still down; when it lifts it must not click whatever lies beneath.
        overlayPresses_[id] = HostOverlays::Target::None;
    }
}

void InputRouter::pointerDown(std::int64_t id, double windowX, double windowY) {
    DesktopServices* s = services_;
    render::StagePoint p = space_.toStage(windowX, windowY);
    // A press on a button clicks it only if it is let go on the same one: sliding off cancels,
    // as buttons do everywhere else on the desktop.
    stagePresses_[id] = buttonAt(p);
    if (!s || (settings_ && settings_->isOpen())) return;
    HostOverlays::Hit hit = HostOverlays::hitAt(*s, p);
    if (HostOverlays::modal(*s)) {
        overlayPresses_[id] = hit.target;
        return;
    }
    if (hit.target == HostOverlays::Target::Pad && clock_.live) {
        const auto& keys = HostOverlays::padKeys();
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i].keyCode == hit.keyCode) pressPad(id, static_cast<int>(i));
    }
}

void InputRouter::pointerUp(std::int64_t id, double windowX, double windowY) {
    render::StagePoint p = space_.toStage(windowX, windowY);
    const void* pressedButton = nullptr;
    bool pressedHere = false;
    if (auto it = stagePresses_.find(id); it != stagePresses_.end()) {
        pressedButton = it->second;
        pressedHere = true;
        stagePresses_.erase(it);
    }
    if (padPointers_.count(id)) {
        releasePad(id);
        return;
    }
    DesktopServices* s = services_;
    auto pressed = overlayPresses_.find(id);
    if (pressed != overlayPresses_.end()) {
        HostOverlays::Target target = pressed->second;
        overlayPresses_.erase(pressed);
        // A press that began on an overlay button acts only if it is let go on the same one.
        if (s && target != HostOverlays::Target::None &&
            HostOverlays::hitAt(*s, p).target == target) {
            if (target == HostOverlays::Target::QuitYes) answerQuit(true);
            if (target == HostOverlays::Target::QuitNo) answerQuit(false);
            if (target == HostOverlays::Target::CloseTable) closeScores();
        }
        return;
    }
    if (settings_ && settings_->isOpen()) return settings_->click(p);
    if (modal()) return;
    if (int place = settingsButtonPlace();
        place != 0 && SettingsScreen::onOpenButton(p, place == 1)) {
        openSettings();
        return;
    }
    if (pressedHere && buttonAt(p) != pressedButton) return;
    queueClick(p);
}

void InputRouter::pointerMove(std::int64_t id, double windowX, double windowY) {
    auto it = padPointers_.find(id);
    if (it == padPointers_.end() || !services_) return;
    // Sliding off a pad key lets it go; sliding onto another presses that one.
    HostOverlays::Hit hit = HostOverlays::hitAt(*services_, space_.toStage(windowX, windowY));
    int held = HostOverlays::padKeys()[static_cast<std::size_t>(it->second)].keyCode;
    if (hit.target == HostOverlays::Target::Pad && hit.keyCode == held) return;
    releasePad(id);
    if (hit.target == HostOverlays::Target::Pad) pointerDown(id, windowX, windowY);
}

// ---------------------------------------------------------------------------------------------
// Focus

// Another window took the keyboard: SDL lets go of the keyboard's keys itself, but not of a
// gamepad's or of a control pad key held with the mouse, and the game lets go of everything it
// holds on the deactivation. The host lets go of its own holds first, as key-ups it records, so
// that a recording of the run plays back with the same keys released at the same frame.
//
// While a replay still plays, the window's focus is not the game's business: the recorded run had
// its own, and telling the game would release the replay's keys and change the run. What the
// focus is by the end of the replay is passed on then.
void InputRouter::focusChanged(bool focused) {
    focused_ = focused;
    if (!focused && pauseOnFocusLoss_) pauseForAbsence();
    if (!focused) {
        for (auto& [code, sources] : gamepadHolds_) sources = 0;
        stickX_ = stickY_ = 0;
        startIsEnter_ = false;
        releaseAllPad();
        for (int code = 0; code < static_cast<int>(stageHeld_.size()); ++code)
            if (stageHeld_[static_cast<std::size_t>(code)]) stageKey(false, code);
    }
    passFocus();
}

void InputRouter::passFocus() {
    if (!clock_.live || focused_ == stageFocused_) return;
    stageFocused_ = focused_;
    if (focused_)
        context_.stage()->queueActivate();
    else
        context_.stage()->queueDeactivate();
}

// ---------------------------------------------------------------------------------------------
// Events

void InputRouter::finger(const SDL_TouchFingerEvent& e, Uint32 type) {
    // Touchpads report fingers too, in their own space; the mouse they move is enough.
    SDL_TouchDeviceType device = SDL_GetTouchDeviceType(e.touchId);
    if (device == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE ||
        device == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE)
        return;
    if (services_) services_->setTouchScreen(true);
    auto [ww, wh] = space_.windowPoints();
    double x = e.x * ww, y = e.y * wh;
    auto id = static_cast<std::int64_t>(e.fingerId);
    if (id == kMouse) id = -2;  // never mistaken for the mouse
    if (type == SDL_FINGERDOWN) pointerDown(id, x, y);
    if (type == SDL_FINGERUP) pointerUp(id, x, y);
    if (type == SDL_FINGERMOTION) pointerMove(id, x, y);
}

void InputRouter::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
            onKey(true, e.key.keysym, e.key.repeat != 0);
            break;
        case SDL_KEYUP:
            onKey(false, e.key.keysym, false);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                pointerDown(kMouse, e.button.x, e.button.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                pointerUp(kMouse, e.button.x, e.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            lastMouseX_ = e.motion.x;
            lastMouseY_ = e.motion.y;
            pointerMove(kMouse, lastMouseX_, lastMouseY_);
            if (render::StagePoint p = space_.toStage(lastMouseX_, lastMouseY_);
                render::Viewport::onStage(p) && clock_.live)
                context_.stage()->queueMouseMove(p.x, p.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            finger(e.tfinger, e.type);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            openGamepad(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (closeGamepad(e.cdevice.which)) pauseForAbsence();
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            gamepadButton(e.type == SDL_CONTROLLERBUTTONDOWN, e.cbutton.button);
            break;
        case SDL_CONTROLLERAXISMOTION:
            gamepadAxis(e.caxis.axis, e.caxis.value);
            break;
        default:
            break;
    }
}

}  // namespace rolvanes::host

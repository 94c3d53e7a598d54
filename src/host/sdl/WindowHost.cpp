#include "host/sdl/WindowHost.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/sdl/DesktopServices.hpp"
#include "host/sdl/SdlKeys.hpp"
#include "host/sdl/WindowIcon.hpp"
#include "runtime/Context.hpp"
#include "runtime/DisplayObjectContainer.hpp"
#include "runtime/Keyboard.hpp"
#include "runtime/Stage.hpp"

namespace rolvanes::host {

namespace {

namespace K = runtime::Keyboard;

// One and a half times the stage: comfortable on a laptop, and whole pixels for the 2D art.
constexpr int kWindowWidth = 960;
constexpr int kWindowHeight = 720;
// Beyond this many pixels the frame is drawn smaller and scaled up by the GPU: a 4K screen would
// otherwise cost cairo most of a frame's time, for vector art that looks the same either way.
constexpr double kMaxCanvasPixels = 2560.0 * 1440.0;
// A picture nothing seems to have changed is still drawn this often, for the rare change the
// digest cannot see (a drawing redrawn in place to the very same extent).
constexpr std::int64_t kRedrawEveryFrames = 15;
// The left stick presses an arrow past the first value and lets go below the second, so a thumb
// resting near the edge does not chatter.
constexpr int kStickPress = 16000;
constexpr int kStickRelease = 11000;
constexpr int kSourceDpad = 1;
constexpr int kSourceStick = 2;
constexpr int kSourceButton = 4;
constexpr std::int64_t kMouse = -1;

render::ScaleMode scaleModeOf(const runtime::Stage& stage, bool keepAspect) {
    if (keepAspect) return render::ScaleMode::Fit;
    return stage.scaleMode == runtime::StageScaleMode::ExactFit ? render::ScaleMode::Stretch
                                                                : render::ScaleMode::Fit;
}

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

WindowHost::WindowHost(runtime::Context& context, WindowSettings settings)
    : context_(context), settings_(std::move(settings)) {}

WindowHost::~WindowHost() {
    if (context_.stage()) context_.stage()->defaultKeyAction = nullptr;
    for (SDL_GameController* pad : gamepads_) SDL_GameControllerClose(pad);
    if (texture_) SDL_DestroyTexture(texture_);
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (arrowCursor_) SDL_FreeCursor(arrowCursor_);
    if (handCursor_) SDL_FreeCursor(handCursor_);
    if (window_ || sdlRenderer_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

std::int64_t WindowHost::nowNs() {
    static const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 count = SDL_GetPerformanceCounter();
    // Whole seconds and the remainder apart, so neither overflows nor loses nanoseconds.
    return static_cast<std::int64_t>(count / frequency * 1'000'000'000 +
                                     count % frequency * 1'000'000'000 / frequency);
}

std::string WindowHost::open() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return std::string("cannot open a window: ") + SDL_GetError();
    // Without a display SDL falls back to drawing into memory, and the game would run in a
    // window nobody can see or close. That driver is for those who ask for it by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool invisible =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (invisible && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return "cannot open a window: no display found (use --headless to run without one)";
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(settings_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, kWindowWidth, kWindowHeight, flags);
    if (!window_) {
        std::string reason = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return reason;
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    setWindowIcon(window_);
    sdlRenderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer_) return std::string("cannot draw in the window: ") + SDL_GetError();
    arrowCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    handCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    // Keys are read as keys; no text input, so no input-method window pops up.
    SDL_StopTextInput();
    // Touches are handled as touches (the control pad needs several at once); the mouse events
    // SDL makes up from them would click twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // A canvas smaller than the window (see kMaxCanvasPixels) is scaled up smoothly.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // A gamepad is a nicety: without the subsystem the keyboard still plays.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) openGamepad(i);
    }
    if (settings_.services) {
        // A touch screen, not a touchpad: only fingers on the picture itself want the pad.
        bool screen = false;
        for (int i = 0; i < SDL_GetNumTouchDevices(); ++i)
            screen |= SDL_GetTouchDeviceType(SDL_GetTouchDevice(i)) == SDL_TOUCH_DEVICE_DIRECT;
        settings_.services->setTouchScreen(screen);
    }
    renderer_ = std::make_unique<render::Renderer>(
        kWindowWidth, kWindowHeight, scaleModeOf(*context_.stage(), settings_.keepAspect));
    updateViewport();
    updateRefreshRate();
    context_.stage()->defaultKeyAction = [this](int keyCode) {
        if (keyCode == K::BACK) exitRequested_ = true;
    };
    return {};
}

void WindowHost::openGamepad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* pad : gamepads_)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) gamepads_.push_back(pad);
}

void WindowHost::closeGamepad(SDL_JoystickID id) {
    for (auto it = gamepads_.begin(); it != gamepads_.end(); ++it) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != id) continue;
        SDL_GameControllerClose(*it);
        gamepads_.erase(it);
        break;
    }
    if (!gamepads_.empty()) return;
    // The last pad left with keys held: let them go, or the tank drives on by itself.
    for (auto& [code, sources] : gamepadHolds_) {
        if (sources != 0) stageKey(false, code);
        sources = 0;
    }
    stickX_ = stickY_ = 0;
}

bool WindowHost::liveInputAllowed() const {
    return !settings_.replay || nextReplayEvent_ >= settings_.replay->events.size();
}

render::StagePoint WindowHost::toStage(double windowX, double windowY) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    // Mouse positions are in window points; on a high-density screen the canvas has more pixels.
    double px = windowX * static_cast<double>(renderer_->canvas().width()) / std::max(ww, 1);
    double py = windowY * static_cast<double>(renderer_->canvas().height()) / std::max(wh, 1);
    return renderer_->viewport().toStage(px, py);
}

// ---------------------------------------------------------------------------------------------
// Keys

void WindowHost::stageKey(bool down, int code) {
    if (code < 0 || code >= static_cast<int>(stageHeld_.size())) return;
    if (down == stageHeld_[static_cast<std::size_t>(code)]) return;
    stageHeld_[static_cast<std::size_t>(code)] = down;
    runtime::Stage& stage = *context_.stage();
    if (down) {
        stage.queueKeyDown(code);
        if (settings_.recorder) settings_.recorder->keyDown(frame_, code);
    } else {
        stage.queueKeyUp(code);
        if (settings_.recorder) settings_.recorder->keyUp(frame_, code);
    }
}

// Keys for the quit confirmation or the high-score table; true when one of them took the key.
bool WindowHost::modalKey(SDL_Keycode key) {
    DesktopServices* s = settings_.services;
    if (!s || !HostOverlays::modal(*s)) return false;
    if (s->quitAsked()) {
        switch (key) {
            case SDLK_ESCAPE:
            case SDLK_AC_BACK:
            case SDLK_n:
                s->answerQuit(false);
                break;
            case SDLK_y:
                s->answerQuit(true);
                break;
            case SDLK_LEFT:
            case SDLK_RIGHT:
            case SDLK_TAB:
                overlays_.selectQuit(!overlays_.quitYesSelected());
                break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
            case SDLK_SPACE:
                s->answerQuit(overlays_.quitYesSelected());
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
                s->closeLeaderboard();
                break;
            default:
                break;
        }
    }
    return true;
}

void WindowHost::onKey(bool down, const SDL_Keysym& key, bool repeat) {
    if (down && (key.sym == SDLK_F11 ||
                 ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT)))) {
        if (!repeat) toggleFullscreen();
        return;
    }
    if (down && key.sym == SDLK_F3) {
        if (!repeat) {
            outlinesShown_ = !outlinesShown_;
            redrawWanted_ = true;
        }
        return;
    }
    // The game makes its own repeats while a key is held.
    if (repeat) return;
    int code = runtimeKeyCode(key.sym);
    if (!down) {
        // A key the stage holds is always let go, whatever opened in between.
        if (code >= 0) stageKey(false, code);
        return;
    }
    if (modalKey(key.sym)) return;
    if (!liveInputAllowed()) return;
    stageKey(true, code);
}

// ---------------------------------------------------------------------------------------------
// Gamepad

void WindowHost::gamepadKey(int source, int code, bool down) {
    unsigned& sources = gamepadHolds_[code];
    unsigned before = sources;
    if (down)
        sources |= static_cast<unsigned>(source);
    else
        sources &= ~static_cast<unsigned>(source);
    if ((before == 0) == (sources == 0)) return;
    if (sources != 0 && !liveInputAllowed()) {
        sources = 0;
        return;
    }
    stageKey(sources != 0, code);
}

void WindowHost::gamepadButton(bool down, int button) {
    DesktopServices* s = settings_.services;
    if (down && s && HostOverlays::modal(*s)) {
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
        case SDL_CONTROLLER_BUTTON_A:
            gamepadKey(kSourceButton, K::SPACE, down);
            break;
        case SDL_CONTROLLER_BUTTON_BACK:
            gamepadKey(kSourceButton, K::BACK, down);
            break;
        case SDL_CONTROLLER_BUTTON_START:
            if (down) clickPauseButton();
            break;
        default:
            break;
    }
}

void WindowHost::gamepadAxis(int axis, int value) {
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

// Start pauses and resumes as the status bar's own button does: a click on it, so a replay of the
// run holds the same click.
void WindowHost::clickPauseButton() {
    if (!liveInputAllowed()) return;
    runtime::Stage& stage = *context_.stage();
    const runtime::DisplayObject* button = findVisible(stage, "pauseBut");
    if (!button) return;
    runtime::Rectangle b = button->getBounds(&stage);
    queueClick({b.x + b.width / 2, b.y + b.height / 2});
}

// ---------------------------------------------------------------------------------------------
// Pointer: mouse and touch

void WindowHost::queueClick(render::StagePoint p) {
    if (!liveInputAllowed() || !render::Viewport::onStage(p)) return;  // on a bar
    context_.stage()->queueClick(p.x, p.y);
    if (settings_.recorder) settings_.recorder->click(frame_, p.x, p.y);
}

void WindowHost::pressPad(std::int64_t id, int padIndex) {
    padPointers_[id] = padIndex;
    int code = HostOverlays::padKeys()[static_cast<std::size_t>(padIndex)].keyCode;
    if (padHolds_[static_cast<std::size_t>(padIndex)]++ == 0) {
        settings_.services->padKey(true, code);
        if (settings_.recorder) settings_.recorder->keyDown(frame_, code);
    }
}

void WindowHost::releasePad(std::int64_t id) {
    auto it = padPointers_.find(id);
    if (it == padPointers_.end()) return;
    auto index = static_cast<std::size_t>(it->second);
    padPointers_.erase(it);
    int code = HostOverlays::padKeys()[index].keyCode;
    if (--padHolds_[index] == 0) {
        settings_.services->padKey(false, code);
        if (settings_.recorder) settings_.recorder->keyUp(frame_, code);
    }
}

void WindowHost::releaseAllPad() {
    while (!padPointers_.empty()) {
        std::int64_t id = padPointers_.begin()->first;
        releasePad(id);
        // The finger is still down; when it lifts it must not click whatever lies beneath.
        overlayPresses_[id] = HostOverlays::Target::None;
    }
}

void WindowHost::pointerDown(std::int64_t id, double windowX, double windowY) {
    DesktopServices* s = settings_.services;
    if (!s) return;
    render::StagePoint p = toStage(windowX, windowY);
    HostOverlays::Hit hit = HostOverlays::hitAt(*s, p);
    if (HostOverlays::modal(*s)) {
        overlayPresses_[id] = hit.target;
        return;
    }
    if (hit.target == HostOverlays::Target::Pad && liveInputAllowed()) {
        const auto& keys = HostOverlays::padKeys();
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i].keyCode == hit.keyCode) pressPad(id, static_cast<int>(i));
    }
}

void WindowHost::pointerUp(std::int64_t id, double windowX, double windowY) {
    render::StagePoint p = toStage(windowX, windowY);
    if (padPointers_.count(id)) {
        releasePad(id);
        return;
    }
    DesktopServices* s = settings_.services;
    auto pressed = overlayPresses_.find(id);
    if (pressed != overlayPresses_.end()) {
        HostOverlays::Target target = pressed->second;
        overlayPresses_.erase(pressed);
        // A press that began on an overlay button acts only if it is let go on the same one.
        if (s && target != HostOverlays::Target::None &&
            HostOverlays::hitAt(*s, p).target == target) {
            if (target == HostOverlays::Target::QuitYes) s->answerQuit(true);
            if (target == HostOverlays::Target::QuitNo) s->answerQuit(false);
            if (target == HostOverlays::Target::CloseTable) s->closeLeaderboard();
        }
        return;
    }
    if (s && HostOverlays::modal(*s)) return;
    queueClick(p);
}

void WindowHost::pointerMove(std::int64_t id, double windowX, double windowY) {
    auto it = padPointers_.find(id);
    if (it == padPointers_.end() || !settings_.services) return;
    // Sliding off a pad key lets it go; sliding onto another presses that one.
    HostOverlays::Hit hit = HostOverlays::hitAt(*settings_.services, toStage(windowX, windowY));
    int held = HostOverlays::padKeys()[static_cast<std::size_t>(it->second)].keyCode;
    if (hit.target == HostOverlays::Target::Pad && hit.keyCode == held) return;
    releasePad(id);
    if (hit.target == HostOverlays::Target::Pad) pointerDown(id, windowX, windowY);
}

// ---------------------------------------------------------------------------------------------
// Events

void WindowHost::handle(const SDL_Event& e) {
    DesktopServices* s = settings_.services;
    int ww = 1, wh = 1;
    switch (e.type) {
        case SDL_QUIT:
            if (s) s->notifyLifecycle(runtime::HostServices::LIFECYCLE_DESTROY);
            closed_ = true;
            break;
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
            if (render::StagePoint p = toStage(lastMouseX_, lastMouseY_);
                render::Viewport::onStage(p) && liveInputAllowed())
                context_.stage()->queueMouseMove(p.x, p.y);
            updateCursor();
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Touchpads report fingers too, in their own space; the mouse they move is enough.
            if (SDL_GetTouchDeviceType(e.tfinger.touchId) == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE ||
                SDL_GetTouchDeviceType(e.tfinger.touchId) == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE)
                break;
            if (s) s->setTouchScreen(true);
            SDL_GetWindowSize(window_, &ww, &wh);
            double x = e.tfinger.x * ww, y = e.tfinger.y * wh;
            auto id = static_cast<std::int64_t>(e.tfinger.fingerId);
            if (id == kMouse) id = -2;  // never mistaken for the mouse
            if (e.type == SDL_FINGERDOWN) pointerDown(id, x, y);
            if (e.type == SDL_FINGERUP) pointerUp(id, x, y);
            if (e.type == SDL_FINGERMOTION) pointerMove(id, x, y);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            openGamepad(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            closeGamepad(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            gamepadButton(e.type == SDL_CONTROLLERBUTTONDOWN, e.cbutton.button);
            break;
        case SDL_CONTROLLERAXISMOTION:
            gamepadAxis(e.caxis.axis, e.caxis.value);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    context_.stage()->queueActivate();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    context_.stage()->queueDeactivate();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimized_ = true;
                    if (s) s->notifyLifecycle(runtime::HostServices::LIFECYCLE_PAUSE);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (minimized_ && s)
                        s->notifyLifecycle(runtime::HostServices::LIFECYCLE_RESUME);
                    minimized_ = false;
                    redrawWanted_ = true;
                    break;
                case SDL_WINDOWEVENT_LEAVE:
                    lastMouseX_ = lastMouseY_ = -1;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_MOVED:
                    updateRefreshRate();
                    redrawWanted_ = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    redrawWanted_ = true;
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Frames and pictures

void WindowHost::deliverReplayEvents() {
    if (!settings_.replay) return;
    runtime::Stage& stage = *context_.stage();
    const auto& events = settings_.replay->events;
    for (; nextReplayEvent_ < events.size() && events[nextReplayEvent_].frame <= frame_;
         ++nextReplayEvent_) {
        const ReplayEvent& ev = events[nextReplayEvent_];
        switch (ev.kind) {
            case ReplayEvent::Kind::Down:
                stage.queueKeyDown(ev.code);
                break;
            case ReplayEvent::Kind::Up:
                stage.queueKeyUp(ev.code);
                break;
            case ReplayEvent::Kind::Click:
                stage.queueClick(ev.x, ev.y);
                break;
        }
    }
}

void WindowHost::runFrame() {
    deliverReplayEvents();
    context_.advanceFrame();
    ++frame_;
    interpolator_.capture(*context_.stage());
}

void WindowHost::updateViewport() {
    int w = 1, h = 1;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    w = std::max(w, 1);
    h = std::max(h, 1);
    double pixels = static_cast<double>(w) * h;
    if (pixels > kMaxCanvasPixels) {
        double s = std::sqrt(kMaxCanvasPixels / pixels);
        w = std::max(1, static_cast<int>(w * s));
        h = std::max(1, static_cast<int>(h * s));
    }
    renderer_->resize(w, h);
    render::ScaleMode mode = scaleModeOf(*context_.stage(), settings_.keepAspect);
    if (mode != renderer_->scaleMode()) renderer_->setScaleMode(mode);
}

void WindowHost::updateRefreshRate() {
    SDL_DisplayMode mode;
    int hz = 60;
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
        hz = mode.refresh_rate;
    refreshNs_ = 1'000'000'000 / std::clamp(hz, 24, 360);
}

std::uint64_t WindowHost::overlayState() const {
    std::uint64_t state = outlinesShown_ ? 1 : 0;
    if (const DesktopServices* s = settings_.services) {
        state |= (s->quitAsked() ? 2u : 0u) | (s->leaderboardShown() ? 4u : 0u) |
                 (s->controlPadShown() ? 8u : 0u) | (overlays_.quitYesSelected() ? 16u : 0u);
        for (std::size_t i = 0; i < padHolds_.size(); ++i)
            if (padHolds_[i] > 0) state |= 32u << i;
        // A score submitted while the table is up changes what it shows.
        state ^= static_cast<std::uint64_t>(s->leaderboard().entries().size()) << 40;
        state ^= static_cast<std::uint64_t>(s->markedPlace() + 1) << 48;
    }
    return state;
}

bool WindowHost::pictureStale() const {
    if (redrawWanted_ || outlinesShown_) return true;
    if (interpolator_.digest() != drawnDigest_ || overlayState() != drawnOverlay_) return true;
    return frame_ - drawnFrame_ >= kRedrawEveryFrames;
}

void WindowHost::draw(double t) {
    if (!renderer_) return;
    updateViewport();
    render::Canvas& canvas = renderer_->canvas();
    interpolator_.apply(t);
    renderer_->render(*context_.stage());
    if (outlinesShown_ && settings_.paintOutlines)
        settings_.paintOutlines(canvas.cairo(), renderer_->viewport());
    interpolator_.restore();
    if (settings_.services) {
        std::array<bool, 5> held{};
        for (std::size_t i = 0; i < held.size(); ++i) held[i] = padHolds_[i] > 0;
        overlays_.paint(canvas.cairo(), renderer_->viewport(), canvas.width(), canvas.height(),
                        *settings_.services, held);
    }
    canvas.flush();
    ++pictures_;
    redrawWanted_ = false;
    drawnDigest_ = interpolator_.digest();
    drawnOverlay_ = overlayState();
    drawnFrame_ = frame_;
    if (!texture_ || textureWidth_ != canvas.width() || textureHeight_ != canvas.height()) {
        if (texture_) SDL_DestroyTexture(texture_);
        // cairo's ARGB32 is a native-endian 0xAARRGGBB word, which is SDL's ARGB8888.
        texture_ = SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, canvas.width(), canvas.height());
        textureWidth_ = canvas.width();
        textureHeight_ = canvas.height();
        if (!texture_) return;
    }
    SDL_UpdateTexture(texture_, nullptr, canvas.data(), canvas.stride());
    SDL_RenderClear(sdlRenderer_);
    SDL_RenderCopy(sdlRenderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(sdlRenderer_);
}

void WindowHost::updateCursor() {
    bool hand = false;
    if (lastMouseX_ >= 0) {
        render::StagePoint p = toStage(lastMouseX_, lastMouseY_);
        const DesktopServices* s = settings_.services;
        HostOverlays::Target over =
            s ? HostOverlays::hitAt(*s, p).target : HostOverlays::Target::None;
        if (over != HostOverlays::Target::None)
            hand = true;
        else if (!(s && HostOverlays::modal(*s)) && render::Viewport::onStage(p))
            hand = context_.stage()->handCursorAt(p.x, p.y);
    }
    if (hand != handShown_) {
        SDL_SetCursor(hand ? handCursor_ : arrowCursor_);
        handShown_ = hand;
    }
}

void WindowHost::toggleFullscreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    redrawWanted_ = true;
}

std::int64_t WindowHost::run() {
    if (!renderer_) return 0;
    DesktopServices* s = settings_.services;
    auto more = [this, s] {
        return !closed_ && !exitRequested_ && !(s && s->exitRequested()) &&
               (!settings_.maxFrames || frame_ < *settings_.maxFrames);
    };
    const std::int64_t framePeriodNs = 1'000'000'000 / pacer_.framesPerSecond();
    pacer_.start(nowNs());
    interpolator_.reset();
    SDL_Event e;
    while (more()) {
        while (SDL_PollEvent(&e)) handle(e);
        if (s && !s->controlPadShown() && !padPointers_.empty()) releaseAllPad();
        int due = pacer_.takeDueFrames(nowNs());
        for (int i = 0; i < due && more(); ++i) runFrame();
        std::int64_t now = nowNs();
        bool smooth = interpolator_.moving() && !minimized_;
        if (!minimized_) {
            // Between frame k-1 and frame k for the period after frame k was due, so motion is
            // drawn one frame late and never ahead of the simulation.
            double t = smooth ? static_cast<double>(now - (pacer_.nextDueNs() - framePeriodNs)) /
                                    static_cast<double>(framePeriodNs)
                              : 1.0;
            if ((due > 0 && pictureStale()) || (smooth && now >= nextRefreshNs_) || redrawWanted_) {
                draw(t);
                nextRefreshNs_ = now + refreshNs_ - refreshNs_ / 8;
            }
        }
        if (due > 0) updateCursor();
        if (!more()) break;
        std::int64_t wakeNs = pacer_.nextDueNs();
        if (smooth) wakeNs = std::min(wakeNs, nextRefreshNs_);
        std::int64_t waitNs = wakeNs - nowNs();
        if (waitNs > 0) {
            int ms = static_cast<int>(std::ceil(static_cast<double>(waitNs) / 1e6));
            if (SDL_WaitEventTimeout(&e, ms)) handle(e);
        }
    }
    releaseAllPad();
    return frame_;
}

}  // namespace rolvanes::host

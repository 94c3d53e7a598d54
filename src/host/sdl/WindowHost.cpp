#include "host/sdl/WindowHost.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/ReplayInput.hpp"
#include "host/sdl/AppIdentity.hpp"
#include "host/sdl/DesktopServices.hpp"
#include "host/sdl/SdlAudio.hpp"
#include "host/sdl/SdlKeys.hpp"
#include "host/sdl/StderrCapture.hpp"
#include "host/sdl/WindowIcon.hpp"
#include "runtime/Context.hpp"
#include "runtime/DisplayObjectContainer.hpp"
#include "runtime/Keyboard.hpp"
#include "runtime/Stage.hpp"
#include "runtime/Trace.hpp"

namespace rolvanes::host {

namespace {

namespace K = runtime::Keyboard;

// One and a half times the stage: comfortable on a laptop, and whole pixels for the 2D art.
constexpr int kWindowWidth = 960;
constexpr int kWindowHeight = 720;
// Room the window manager's title bar and borders may take around the window, which SDL cannot
// know before the window is there.
constexpr int kFrameAllowance = 64;
constexpr int kMinWindowWidth = 320;
// Beyond this many pixels the frame is drawn smaller and scaled up by the GPU: a 4K screen would
// otherwise cost cairo most of a frame's time, for vector art that looks the same either way.
constexpr double kMaxCanvasPixels = 2560.0 * 1440.0;
// A picture nothing seems to have changed is still drawn this often, for the rare change the
// digest cannot see (a drawing redrawn in place to the very same extent).
constexpr std::int64_t kRedrawEveryFrames = 15;
// How often a game held for an answer looks up without any input (the window closing, say).
constexpr std::int64_t kHoldingWakeNs = 250'000'000;

render::ScaleMode scaleModeOf(const runtime::Stage& stage, bool keepAspect) {
    if (keepAspect) return render::ScaleMode::Fit;
    return stage.scaleMode == runtime::StageScaleMode::ExactFit ? render::ScaleMode::Stretch
                                                                : render::ScaleMode::Fit;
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
    // What the display libraries say while SDL tries each kind of display goes to the debug log,
    // and with the reason where none is found (an X server refusing us says why there).
    StderrCapture capture;
    auto withSaid = [&capture](std::string reason) {
        if (std::string said = capture.finish(); !said.empty()) reason += " (" + said + ")";
        return reason;
    };
    announceAppIdentity();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return withSaid(std::string("cannot open a window: ") + SDL_GetError());
    // Without a display SDL falls back to drawing into memory, and the game would run in a
    // window nobody can see or close. That driver is for those who ask for it by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool invisible =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (invisible && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        std::string said = capture.finish();
        if (!said.empty()) runtime::trace("video: " + said);
        return "cannot open a window: no display found (use --headless to run without one)";
    }
    if (std::string said = capture.finish(); !said.empty()) runtime::trace("video: " + said);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    auto [width, height] = firstWindowSize();
    window_ = SDL_CreateWindow(settings_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        std::string reason = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return reason;
    }
    SDL_SetWindowMinimumSize(window_, kMinWindowWidth, kMinWindowWidth * 3 / 4);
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

// One and a half times the stage, or as much of it as fits the desktop's free area (a laptop's
// 768 lines less its panel would otherwise push the title bar off the screen), in the stage's
// proportions.
std::pair<int, int> WindowHost::firstWindowSize() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return {kWindowWidth, kWindowHeight};
    double fit = std::min({1.0, (usable.w - kFrameAllowance) / static_cast<double>(kWindowWidth),
                           (usable.h - kFrameAllowance) / static_cast<double>(kWindowHeight)});
    int width = std::max(kMinWindowWidth, static_cast<int>(kWindowWidth * fit));
    return {width, width * kWindowHeight / kWindowWidth};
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
// Frames and pictures

void WindowHost::deliverReplayEvents() {
    if (!settings_.replay) return;
    runtime::Stage& stage = *context_.stage();
    const auto& events = settings_.replay->events;
    for (; nextReplayEvent_ < events.size() && events[nextReplayEvent_].frame <= frame_;
         ++nextReplayEvent_) {
        queueReplayInput(stage, events[nextReplayEvent_]);
    }
}

void WindowHost::runFrame() {
    lastFrameReplayed_ = !liveInputAllowed();
    deliverReplayEvents();
    passFocus();
    context_.advanceFrame();
    ++frame_;
    interpolator_.capture(*context_.stage());
}

void WindowHost::answerFromReplay() {
    DesktopServices& s = *settings_.services;
    ReplayEvent::Kind answer =
        dialogAnswerFromReplay(*settings_.replay, nextReplayEvent_, frame_, s.quitAsked());
    if (answer == ReplayEvent::Kind::CloseScores)
        s.closeLeaderboard();
    else
        s.answerQuit(answer == ReplayEvent::Kind::QuitYes);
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
                 (s->controlPadShown() ? 8u : 0u) | (overlays_.quitYesSelected() ? 16u : 0u) |
                 (s->notice().empty() ? 0u : 1u << 12) |
                 (s->scoreNotSaved().empty() ? 0u : 1u << 13);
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
    std::int64_t startNs = nowNs();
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
    // Presenting may wait for the display; only the drawing and the upload are ours.
    std::int64_t tookNs = nowNs() - startNs;
    drawNs_ = drawNs_ == 0 ? tookNs : (drawNs_ * 7 + tookNs) / 8;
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

// The quit confirmation and the high-score table stop the game, sound included, until they are
// answered: no life is lost while the player decides. The frames a run counts are the frames it
// ran, so a replay recorded across such a wait plays back exactly without one. (The Back key
// that asked stays in the recording: it is a key the game reacts to like any other.)
void WindowHost::holdFor(bool hold) {
    if (hold == holding_) return;
    holding_ = hold;
    if (auto* audio = dynamic_cast<SdlAudioBackend*>(context_.audioBackend().get()))
        audio->pauseAll(hold);
    // The time spent waiting is not owed to the game: the schedule starts again from now.
    if (!hold) pacer_.start(nowNs());
}

std::int64_t WindowHost::run() {
    if (!renderer_) return 0;
    DesktopServices* s = settings_.services;
    auto more = [this, s] {
        return !closed_ && !exitRequested_ && !(s && s->exitRequested()) &&
               !(settings_.stopRequested && settings_.stopRequested()) &&
               (!settings_.maxFrames || frame_ < *settings_.maxFrames);
    };
    const std::int64_t framePeriodNs = 1'000'000'000 / pacer_.framesPerSecond();
    pacer_.start(nowNs());
    interpolator_.reset();
    SDL_Event e;
    while (more()) {
        while (SDL_PollEvent(&e)) handle(e);
        if (s && HostOverlays::modal(*s) && lastFrameReplayed_) answerFromReplay();
        if (s) s->pollOpeners();
        if (s && !s->controlPadShown() && !padPointers_.empty()) releaseAllPad();
        holdFor(s && HostOverlays::modal(*s));
        int due = holding_ ? 0 : pacer_.takeDueFrames(nowNs());
        // A frame that brings up a question is the last one until it is answered.
        for (int i = 0; i < due && more() && !(s && HostOverlays::modal(*s)); ++i) runFrame();
        if (!more()) break;
        holdFor(s && HostOverlays::modal(*s));  // the last picture stays what the player saw
        std::int64_t now = nowNs();
        bool smooth = interpolator_.moving() && !minimized_ && !holding_;
        if (!minimized_) {
            // Between frame k-1 and frame k for the period after frame k was due, so motion is
            // drawn one frame late and never ahead of the simulation.
            double t = smooth ? static_cast<double>(now - (pacer_.nextDueNs() - framePeriodNs)) /
                                    static_cast<double>(framePeriodNs)
                              : 1.0;
            if ((due > 0 && pictureStale()) || (smooth && now >= nextRefreshNs_) || redrawWanted_ ||
                overlayState() != drawnOverlay_) {
                draw(t);
                std::int64_t every = blendedRefreshNs(refreshNs_, drawNs_);
                nextRefreshNs_ = now + every - refreshNs_ / 8;
            }
        }
        if (due > 0) updateCursor();
        // While the game waits for an answer nothing is due; only the player's input wakes us.
        std::int64_t wakeNs = holding_ ? now + kHoldingWakeNs : pacer_.nextDueNs();
        if (smooth) wakeNs = std::min(wakeNs, nextRefreshNs_);
        std::int64_t waitNs = wakeNs - nowNs();
        if (waitNs > 0) {
            int ms = static_cast<int>(std::ceil(static_cast<double>(waitNs) / 1e6));
            if (SDL_WaitEventTimeout(&e, ms)) handle(e);
        }
    }
    holdFor(false);
    releaseAllPad();
    return frame_;
}

}  // namespace rolvanes::host

#include "host/sdl/WindowHost.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "host/sdl/DesktopServices.hpp"
#include "host/sdl/SdlAudio.hpp"
#include "runtime/Context.hpp"
#include "runtime/Keyboard.hpp"
#include "runtime/Library.hpp"
#include "runtime/Sound.hpp"
#include "runtime/Stage.hpp"

namespace rolvanes::host {

namespace {

// A picture nothing seems to have changed is still drawn this often, for the rare change the
// digest cannot see (a drawing redrawn in place to the very same extent).
constexpr std::int64_t kRedrawEveryFrames = 15;
// How often a game held for an answer looks up without any input (the window closing, say).
constexpr std::int64_t kHoldingWakeNs = 250'000'000;

}  // namespace

WindowHost::SdlVideo::~SdlVideo() {
    if (up) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

WindowHost::WindowHost(runtime::Context& context, WindowSettings settings)
    : context_(context),
      settings_(std::move(settings)),
      router_(context_, settings_.services, settings_.recorder, clock_, presenter_),
      replay_(settings_.replay) {
    clock_.live = replay_.done();
    router_.bindings().apply(settings_.player.bindings);
    router_.setPauseOnFocusLoss(settings_.player.pauseOnFocusLoss);
    router_.setInPlay([this] { return settings_.flowState && settings_.flowState() == "Playing"; });
    router_.setSettingsScreen(&settingsScreen_, settings_.flowState);
    settingsScreen_.setSource([this] {
        Settings shown = settings_.player;
        shown.fullscreen = presenter_.window() &&
                           (SDL_GetWindowFlags(presenter_.window()) & SDL_WINDOW_FULLSCREEN) != 0;
        shown.keepAspect = settings_.keepAspect;
        return shown;
    });
    settingsScreen_.setChanged(
        [this](const Settings& now, SettingsScreen::Control what) { applySettings(now, what); });
}

// A change on the settings screen: into the run at once, and into the settings file (only the
// value that changed: what the command line overrides for this run stays as the file has it).
void WindowHost::applySettings(const Settings& now, SettingsScreen::Control what) {
    using C = SettingsScreen::Control;
    settings_.player = now;
    router_.bindings().apply(now.bindings);
    router_.setPauseOnFocusLoss(now.pauseOnFocusLoss);
    bool fullscreen = presenter_.window() &&
                      (SDL_GetWindowFlags(presenter_.window()) & SDL_WINDOW_FULLSCREEN) != 0;
    if (now.fullscreen != fullscreen && presenter_.window()) presenter_.toggleFullscreen();
    settings_.keepAspect = now.keepAspect;
    if (settings_.services) settings_.services->setPadMode(now.controlPad);
    context_.setGroupVolume(runtime::SoundGroup::Music, now.musicVolume / 100.0);
    context_.setGroupVolume(runtime::SoundGroup::Effects, now.effectsVolume / 100.0);
    // The player hears what the effects slider does.
    if (what == C::Effects && context_.library().hasSound("StarSound"))
        context_.library().createSound("StarSound").play(0, 1);
    redrawWanted_ = true;
    if (!settings_.playerFile) return;
    Settings kept = settings_.playerFile->settings();
    switch (what) {
        case C::Music:
            kept.musicVolume = now.musicVolume;
            break;
        case C::Effects:
            kept.effectsVolume = now.effectsVolume;
            break;
        case C::Fullscreen:
            kept.fullscreen = now.fullscreen;
            break;
        case C::Aspect:
            kept.keepAspect = now.keepAspect;
            break;
        case C::Pad:
            kept.controlPad = now.controlPad;
            break;
        case C::FocusPause:
            kept.pauseOnFocusLoss = now.pauseOnFocusLoss;
            break;
        case C::Restore:
            kept = now;
            break;
        default:
            kept.bindings = now.bindings;
            break;
    }
    settings_.playerFile->change(kept);
    settingsScreen_.setProblem(settings_.playerFile->lastError());
}

WindowHost::~WindowHost() {
    if (context_.stage()) context_.stage()->defaultKeyAction = nullptr;
}

render::ScaleMode WindowHost::scaleMode() const {
    if (settings_.keepAspect) return render::ScaleMode::Fit;
    return context_.stage()->scaleMode == runtime::StageScaleMode::ExactFit
               ? render::ScaleMode::Stretch
               : render::ScaleMode::Fit;
}

std::string WindowHost::open() {
    std::string why =
        presenter_.open(settings_.title, settings_.fullscreen, scaleMode(), settings_.renderer);
    video_.up = presenter_.window() != nullptr;
    if (!why.empty()) return why;
    // Keys are read as keys; no text input, so no input-method window pops up.
    SDL_StopTextInput();
    // Touches are handled as touches (the control pad needs several at once); the mouse events
    // SDL makes up from them would click twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // A gamepad is a nicety: without the subsystem the keyboard still plays.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) router_.openGamepads();
    if (settings_.services) {
        // A touch screen, not a touchpad: only fingers on the picture itself want the pad.
        bool screen = false;
        for (int i = 0; i < SDL_GetNumTouchDevices(); ++i)
            screen |= SDL_GetTouchDeviceType(SDL_GetTouchDevice(i)) == SDL_TOUCH_DEVICE_DIRECT;
        settings_.services->setTouchScreen(screen);
    }
    context_.stage()->defaultKeyAction = [this](int keyCode) {
        if (keyCode == runtime::Keyboard::BACK) exitRequested_ = true;
    };
    return {};
}

// ---------------------------------------------------------------------------------------------
// The window's own events; the rest is input

void WindowHost::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            if (settings_.services)
                settings_.services->notifyLifecycle(runtime::HostServices::LIFECYCLE_DESTROY);
            closed_ = true;
            return;
        case SDL_KEYDOWN:
            if (hostKey(e.key)) return;
            break;
        case SDL_WINDOWEVENT:
            windowEvent(e.window);
            return;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            presenter_.deviceLost(e.type == SDL_RENDER_DEVICE_RESET ? "the device was reset"
                                                                    : "the targets were reset");
            redrawWanted_ = true;
            return;
        default:
            break;
    }
    router_.handle(e);
    if (e.type == SDL_MOUSEMOTION) presenter_.setHandCursor(router_.handWanted());
}

// The host's own keys, which never reach the game; true when the key was one.
bool WindowHost::hostKey(const SDL_KeyboardEvent& key) {
    SDL_Keycode sym = key.keysym.sym;
    bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
    if (sym == SDLK_F11 || (enter && (key.keysym.mod & KMOD_ALT))) {
        if (!key.repeat) {
            presenter_.toggleFullscreen();
            redrawWanted_ = true;
            // Shown as it is now, or the screen's next change would switch it back.
            settingsScreen_.setFullscreenShown(
                (SDL_GetWindowFlags(presenter_.window()) & SDL_WINDOW_FULLSCREEN) != 0);
        }
        return true;
    }
    if (sym == SDLK_F2) {
        if (!key.repeat) {
            readoutShown_ = !readoutShown_;
            redrawWanted_ = true;
        }
        return true;
    }
    if (sym == SDLK_F3) {
        if (!key.repeat) {
            outlinesShown_ = !outlinesShown_;
            redrawWanted_ = true;
        }
        return true;
    }
    return false;
}

void WindowHost::windowEvent(const SDL_WindowEvent& e) {
    DesktopServices* s = settings_.services;
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            router_.focusChanged(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            router_.focusChanged(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimized_ = true;
            if (settings_.player.pauseOnFocusLoss) router_.pauseForAbsence();
            if (s) s->notifyLifecycle(runtime::HostServices::LIFECYCLE_PAUSE);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (minimized_ && s) s->notifyLifecycle(runtime::HostServices::LIFECYCLE_RESUME);
            minimized_ = false;
            redrawWanted_ = true;
            break;
        case SDL_WINDOWEVENT_LEAVE:
            router_.mouseLeft();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MOVED:
            presenter_.updateRefreshRate();
            redrawWanted_ = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            redrawWanted_ = true;
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Frames and pictures

void WindowHost::runFrame() {
    lastFrameReplayed_ = !replay_.done();
    replay_.deliver(*context_.stage(), clock_.frame);
    clock_.live = replay_.done();
    router_.passFocus();
    context_.advanceFrame();
    ++clock_.frame;
    interpolator_.capture(*context_.stage());
}

void WindowHost::answerFromReplay() {
    DesktopServices& s = *settings_.services;
    ReplayEvent::Kind answer = replay_.answerDialog(clock_.frame, s.quitAsked());
    if (answer == ReplayEvent::Kind::CloseScores)
        s.closeLeaderboard();
    else
        s.answerQuit(answer == ReplayEvent::Kind::QuitYes);
}

bool WindowHost::modal() const {
    return (settings_.services && HostOverlays::modal(*settings_.services)) ||
           settingsScreen_.isOpen();
}

std::uint64_t WindowHost::overlayState() const {
    std::uint64_t state = (outlinesShown_ ? 1 : 0) | (readoutShown_ ? 1ull << 39 : 0);
    if (settingsScreen_.isOpen()) state ^= settingsScreen_.stateDigest();
    state ^= static_cast<std::uint64_t>(router_.settingsButtonPlace()) << 36;
    if (const DesktopServices* s = settings_.services) {
        state |= (s->quitAsked() ? 2u : 0u) | (s->leaderboardShown() ? 4u : 0u) |
                 (s->controlPadShown() ? 8u : 0u) |
                 (router_.overlays().quitYesSelected() ? 16u : 0u) |
                 (s->notice().empty() ? 0u : 1u << 12) |
                 (s->scoreNotSaved().empty() ? 0u : 1u << 13);
        std::array<bool, 5> held = router_.heldPadKeys();
        for (std::size_t i = 0; i < held.size(); ++i)
            if (held[i]) state |= 32u << i;
        // A score submitted while the table is up changes what it shows.
        state ^= static_cast<std::uint64_t>(s->leaderboard().entries().size()) << 40;
        state ^= static_cast<std::uint64_t>(s->markedPlace() + 1) << 48;
    }
    return state;
}

bool WindowHost::pictureStale() const {
    if (redrawWanted_ || outlinesShown_ || readoutShown_) return true;
    if (interpolator_.digest() != drawnDigest_ || overlayState() != drawnOverlay_) return true;
    return clock_.frame - drawnFrame_ >= kRedrawEveryFrames;
}

// Draws the picture for a slot of the cadence and shows it at the cadence's time for it.
void WindowHost::draw(double t, std::int64_t slotNs) {
    PictureLayers layers;
    if (outlinesShown_) layers.outlines = &settings_.paintOutlines;
    if (settings_.services) {
        layers.overlays = &router_.overlays();
        layers.services = settings_.services;
        layers.heldPadKeys = router_.heldPadKeys();
    }
    if (readoutShown_) {
        stats_.readout(readout_, sizeof readout_, cadence_.refreshesPerPicture(),
                       presenter_.rendererName());
        layers.readout = readout_;
    }
    bool ready = presenter_.draw(*context_.stage(), interpolator_, t, scaleMode(), layers);
    redrawWanted_ = false;
    drawnDigest_ = interpolator_.digest();
    drawnOverlay_ = overlayState();
    drawnFrame_ = clock_.frame;
    cadence_.drawn(slotNs, presenter_.lastDrawCpuNs(), Presenter::nowNs());
    if (!ready) return;
    if (std::int64_t early = cadence_.showAtNs(slotNs) - Presenter::nowNs(); early > 0)
        std::this_thread::sleep_for(std::chrono::nanoseconds(early));
    // A present is timed from when it is handed to the display: where the display syncs, the
    // call then waits for it; where it does not, it copies the picture over, at the X server's
    // pace.
    std::int64_t presentNs = Presenter::nowNs();
    presenter_.show();
    cadence_.presented(presenter_.lastPresentNs());
    stats_.noteDrawn(presentNs, presenter_.lastDrawNs(), presenter_.lastPresentNs());
}

std::string WindowHost::statsLine() const {
    double cpu = runWallNs_ > 0
                     ? 100.0 * static_cast<double>(runCpuNs_) / static_cast<double>(runWallNs_)
                     : 0.0;
    return stats_.summary(cpu, presenter_.rendererName());
}

// The quit confirmation and the high-score table stop the game, sound included, until they are
// answered: no life is lost while the player decides. The frames a run counts are the frames it
// ran, so a replay recorded across such a wait plays back exactly without one. (The Back key
// that asked stays in the recording: it is a key the game reacts to like any other.)
void WindowHost::holdFor(bool hold) {
    if (hold == holding_) return;
    holding_ = hold;
    // The settings screen lets the sound play on: the player is setting its volume.
    bool silence = hold && !settingsScreen_.isOpen();
    if (auto* audio = dynamic_cast<SdlAudioBackend*>(context_.audioBackend().get()))
        audio->pauseAll(silence);
    // The time spent waiting is not owed to the game: the schedule starts again from now.
    if (!hold) pacer_.start(Presenter::nowNs());
}

// Whether a picture is owed: something moves, or what the last one showed has changed.
bool WindowHost::pictureWanted(bool smooth) const {
    if (minimized_) return false;
    if (smooth || redrawWanted_ || overlayState() != drawnOverlay_) return true;
    return drawnFrame_ != clock_.frame && pictureStale();
}

std::int64_t WindowHost::run() {
    if (!presenter_.canvas()) return 0;
    DesktopServices* s = settings_.services;
    auto more = [this, s] {
        return !closed_ && !exitRequested_ && !(s && s->exitRequested()) &&
               !(settings_.stopRequested && settings_.stopRequested()) &&
               (!settings_.maxFrames || clock_.frame < *settings_.maxFrames);
    };
    const std::int64_t framePeriodNs = 1'000'000'000 / pacer_.framesPerSecond();
    pacer_.start(Presenter::nowNs());
    cadence_.start(Presenter::nowNs(), presenter_.refreshNs());
    interpolator_.reset();
    std::int64_t wallStart = Presenter::nowNs(), cpuStart = Presenter::threadCpuNs();
    SDL_Event e;
    while (more()) {
        while (SDL_PollEvent(&e)) handle(e);
        if (modal() && lastFrameReplayed_) answerFromReplay();
        if (s) s->pollOpeners();
        if (settings_.betweenFrames) settings_.betweenFrames();
        if (s && !s->controlPadShown() && router_.padHeld()) router_.releaseAllPad();
        holdFor(modal());
        int due = holding_ ? 0 : pacer_.takeDueFrames(Presenter::nowNs());
        // A frame that brings up a question is the last one until it is answered.
        for (int i = 0; i < due && more() && !modal(); ++i) runFrame();
        if (!more()) break;
        holdFor(modal());  // the last picture stays what the player saw
        if (presenter_.refreshNs() != cadence_.refreshNs())
            cadence_.start(Presenter::nowNs(), presenter_.refreshNs());
        bool smooth = interpolator_.moving() && !minimized_ && !holding_;
        bool wanted = pictureWanted(smooth);
        // Pictures come on the cadence's slots only, however the frames fall.
        std::int64_t slot = cadence_.nextPictureNs(Presenter::nowNs());
        if (wanted && slot <= Presenter::nowNs()) {
            // Between frame k-1 and frame k for the period after frame k was due, so motion is
            // drawn one frame late and never ahead of the simulation; taken at the slot, so each
            // picture moves by the same step.
            double t = smooth ? static_cast<double>(slot - (pacer_.nextDueNs() - framePeriodNs)) /
                                    static_cast<double>(framePeriodNs)
                              : 1.0;
            draw(std::clamp(t, 0.0, 1.0), slot);
            wanted = pictureWanted(smooth);
            slot = cadence_.nextPictureNs(Presenter::nowNs());
        }
        if (due > 0) presenter_.setHandCursor(router_.handWanted());
        // While the game waits for an answer nothing is due; only the player's input wakes us.
        std::int64_t now = Presenter::nowNs();
        std::int64_t wakeNs = holding_ ? now + kHoldingWakeNs : pacer_.nextDueNs();
        if (wanted) wakeNs = std::min(wakeNs, slot);
        std::int64_t waitNs = wakeNs - now;
        if (waitNs > 0) {
            int ms = static_cast<int>(std::ceil(static_cast<double>(waitNs) / 1e6));
            if (SDL_WaitEventTimeout(&e, ms)) handle(e);
        }
    }
    holdFor(false);
    router_.releaseAllPad();
    runWallNs_ = Presenter::nowNs() - wallStart;
    runCpuNs_ = Presenter::threadCpuNs() - cpuStart;
    return clock_.frame;
}

}  // namespace rolvanes::host

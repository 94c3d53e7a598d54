#include "host/sdl/WindowHost.hpp"

#include <cmath>
#include <cstring>

#include "host/sdl/SdlKeys.hpp"
#include "host/sdl/WindowIcon.hpp"
#include "runtime/Context.hpp"
#include "runtime/Keyboard.hpp"
#include "runtime/Stage.hpp"

namespace rolvanes::host {

namespace {

// One and a half times the stage: comfortable on a laptop, and whole pixels for the 2D art.
constexpr int kWindowWidth = 960;
constexpr int kWindowHeight = 720;
// Beyond this many pixels the frame is drawn smaller and scaled up by the GPU: a 4K screen would
// otherwise cost cairo most of a frame's time, for vector art that looks the same either way.
constexpr double kMaxCanvasPixels = 2560.0 * 1440.0;

render::ScaleMode scaleModeOf(const runtime::Stage& stage) {
    return stage.scaleMode == runtime::StageScaleMode::ExactFit ? render::ScaleMode::Stretch
                                                                : render::ScaleMode::Fit;
}

}  // namespace

WindowHost::WindowHost(runtime::Context& context, WindowSettings settings)
    : context_(context), settings_(std::move(settings)) {}

WindowHost::~WindowHost() {
    if (context_.stage()) context_.stage()->defaultKeyAction = nullptr;
    if (texture_) SDL_DestroyTexture(texture_);
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (arrowCursor_) SDL_FreeCursor(arrowCursor_);
    if (handCursor_) SDL_FreeCursor(handCursor_);
    if (window_ || sdlRenderer_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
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
    // A canvas smaller than the window (see kMaxCanvasPixels) is scaled up smoothly.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");

    renderer_ = std::make_unique<render::Renderer>(kWindowWidth, kWindowHeight,
                                                   scaleModeOf(*context_.stage()));
    updateViewport();
    context_.stage()->defaultKeyAction = [this](int keyCode) {
        if (keyCode == runtime::Keyboard::BACK) exitRequested_ = true;
    };
    return {};
}

bool WindowHost::liveInputAllowed() const {
    return !settings_.replay || nextReplayEvent_ >= settings_.replay->events.size();
}

std::optional<render::StagePoint> WindowHost::toStage(int windowX, int windowY) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    // Mouse positions are in window points; on a high-density screen the canvas has more pixels.
    double px = windowX * static_cast<double>(renderer_->canvas().width()) / std::max(ww, 1);
    double py = windowY * static_cast<double>(renderer_->canvas().height()) / std::max(wh, 1);
    render::StagePoint p = renderer_->viewport().toStage(px + 0.5, py + 0.5);
    if (!render::Viewport::onStage(p)) return std::nullopt;
    return p;
}

void WindowHost::queueKey(bool down, SDL_Keycode key, bool repeat) {
    if (down && key == SDLK_F11) {
        if (!repeat) toggleFullscreen();
        return;
    }
    // The game makes its own repeats while a key is held.
    if (repeat || !liveInputAllowed()) return;
    int code = runtimeKeyCode(key);
    if (code < 0) return;
    runtime::Stage& stage = *context_.stage();
    if (down) {
        stage.queueKeyDown(code);
        if (settings_.recorder) settings_.recorder->keyDown(frame_, code);
    } else {
        stage.queueKeyUp(code);
        if (settings_.recorder) settings_.recorder->keyUp(frame_, code);
    }
}

void WindowHost::queueClick(int windowX, int windowY) {
    if (!liveInputAllowed()) return;
    auto p = toStage(windowX, windowY);
    if (!p) return;  // on a bar
    context_.stage()->queueClick(p->x, p->y);
    if (settings_.recorder) settings_.recorder->click(frame_, p->x, p->y);
}

void WindowHost::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_KEYDOWN:
            queueKey(true, e.key.keysym.sym, e.key.repeat != 0);
            break;
        case SDL_KEYUP:
            queueKey(false, e.key.keysym.sym, false);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) queueClick(e.button.x, e.button.y);
            break;
        case SDL_MOUSEMOTION:
            lastMouseX_ = e.motion.x;
            lastMouseY_ = e.motion.y;
            if (auto p = toStage(lastMouseX_, lastMouseY_))
                context_.stage()->queueMouseMove(p->x, p->y);
            updateCursor();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    context_.stage()->queueActivate();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    context_.stage()->queueDeactivate();
                    break;
                case SDL_WINDOWEVENT_LEAVE:
                    lastMouseX_ = lastMouseY_ = -1;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_EXPOSED:
                    present();
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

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
    render::ScaleMode mode = scaleModeOf(*context_.stage());
    if (mode != renderer_->scaleMode()) renderer_->setScaleMode(mode);
}

void WindowHost::present() {
    if (!renderer_) return;
    updateViewport();
    renderer_->render(*context_.stage());
    const render::Canvas& canvas = renderer_->canvas();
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
        if (auto p = toStage(lastMouseX_, lastMouseY_))
            hand = context_.stage()->handCursorAt(p->x, p->y);
    }
    if (hand != handShown_) {
        SDL_SetCursor(hand ? handCursor_ : arrowCursor_);
        handShown_ = hand;
    }
}

void WindowHost::toggleFullscreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

std::int64_t WindowHost::run() {
    if (!renderer_) return 0;
    auto more = [this] {
        return !closed_ && !exitRequested_ &&
               (!settings_.maxFrames || frame_ < *settings_.maxFrames);
    };
    pacer_.start(nowNs());
    SDL_Event e;
    while (more()) {
        while (SDL_PollEvent(&e)) handle(e);
        int due = pacer_.takeDueFrames(nowNs());
        for (int i = 0; i < due && more(); ++i) runFrame();
        if (due > 0) {
            present();
            updateCursor();
        }
        std::int64_t waitNs = pacer_.nextDueNs() - nowNs();
        if (waitNs > 0 && more()) {
            int ms = static_cast<int>(std::ceil(static_cast<double>(waitNs) / 1e6));
            if (SDL_WaitEventTimeout(&e, ms)) handle(e);
        }
    }
    return frame_;
}

}  // namespace rolvanes::host

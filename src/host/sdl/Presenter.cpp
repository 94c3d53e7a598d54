#include "host/sdl/Presenter.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>

#include "host/FrameInterpolator.hpp"
#include "host/sdl/AppIdentity.hpp"
#include "host/sdl/GpuCompositor.hpp"
#include "host/sdl/HostOverlays.hpp"
#include "host/sdl/StderrCapture.hpp"
#include "host/sdl/WindowIcon.hpp"
#include "runtime/Stage.hpp"
#include "runtime/Trace.hpp"

namespace rolvanes::host {

namespace {

// One and a half times the stage: comfortable on a laptop, and whole pixels for the 2D art.
constexpr int kWindowWidth = 960;
constexpr int kWindowHeight = 720;
// Room the window manager's title bar and borders may take around the window, which SDL cannot
// know before the window is there.
constexpr int kFrameAllowance = 64;
constexpr int kMinWindowWidth = 320;
// Beyond this many pixels the frame is drawn smaller and scaled up by the GPU: a 4K screen would
// otherwise cost cairo most of a frame's time, for vector art that looks the same either way, and
// a window stretched across several screens would cost gigabytes.
constexpr double kMaxCanvasPixels = 2560.0 * 1440.0;
// The window itself is held within this many pixels a side (and the renderer's largest texture):
// the GL back buffer of a window is the window's size, and a window dragged or scripted to
// 32767 × 32767 would need 4 GB for it, which the X connection cannot carry (it aborts). 8192 is
// beyond any screen sold today.
constexpr int kMaxWindowSide = 8192;
// The readout's strip on the graphics-card path, in pixels: room for its one line.
constexpr int kReadoutWidth = 720;

// One and a half times the stage, or as much of it as fits the desktop's free area (a laptop's
// 768 lines less its panel would otherwise push the title bar off the screen), in the stage's
// proportions.
std::pair<int, int> firstWindowSize() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return {kWindowWidth, kWindowHeight};
    double fit = std::min({1.0, (usable.w - kFrameAllowance) / static_cast<double>(kWindowWidth),
                           (usable.h - kFrameAllowance) / static_cast<double>(kWindowHeight)});
    int width = std::max(kMinWindowWidth, static_cast<int>(kWindowWidth * fit));
    return {width, width * kWindowHeight / kWindowWidth};
}

}  // namespace

std::pair<int, int> drawingSize(int width, int height, int maxTextureWidth, int maxTextureHeight,
                                double maxPixels) {
    double w = std::max(width, 1), h = std::max(height, 1);
    double s = 1.0;
    if (w * h > maxPixels) s = std::sqrt(maxPixels / (w * h));
    if (maxTextureWidth > 0) s = std::min(s, maxTextureWidth / w);
    if (maxTextureHeight > 0) s = std::min(s, maxTextureHeight / h);
    if (s >= 1.0) return {static_cast<int>(w), static_cast<int>(h)};
    return {std::max(1, static_cast<int>(w * s)), std::max(1, static_cast<int>(h * s))};
}

Presenter::Presenter() = default;

Presenter::~Presenter() {
    renderer_.reset();
    compositor_.reset();  // its textures go before their renderer
    if (texture_) SDL_DestroyTexture(texture_);
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (arrowCursor_) SDL_FreeCursor(arrowCursor_);
    if (handCursor_) SDL_FreeCursor(handCursor_);
}

std::int64_t Presenter::nowNs() {
    static const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 count = SDL_GetPerformanceCounter();
    // Whole seconds and the remainder apart, so neither overflows nor loses nanoseconds.
    return static_cast<std::int64_t>(count / frequency * 1'000'000'000 +
                                     count % frequency * 1'000'000'000 / frequency);
}

std::int64_t Presenter::threadCpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

std::string Presenter::open(const std::string& title, bool fullscreen, render::ScaleMode mode,
                            RendererChoice choice) {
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
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    auto [width, height] = firstWindowSize();
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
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
    bool accelerated = false;
    if (SDL_RendererInfo info; SDL_GetRendererInfo(sdlRenderer_, &info) == 0) {
        sdlRendererName_ = info.name;
        accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
        maxTextureWidth_ = info.max_texture_width;
        maxTextureHeight_ = info.max_texture_height;
        runtime::trace(std::string("video: ") + (driver ? driver : "?") + ", renderer " +
                       info.name + (accelerated ? " (accelerated)" : " (software)") +
                       ", largest texture " + std::to_string(info.max_texture_width) + " x " +
                       std::to_string(info.max_texture_height));
    }
    rendererName_ = "cpu/" + sdlRendererName_;
    maxWindowWidth_ =
        maxTextureWidth_ > 0 ? std::min(maxTextureWidth_, kMaxWindowSide) : kMaxWindowSide;
    maxWindowHeight_ =
        maxTextureHeight_ > 0 ? std::min(maxTextureHeight_, kMaxWindowSide) : kMaxWindowSide;
    SDL_SetWindowMaximumSize(window_, maxWindowWidth_, maxWindowHeight_);
    arrowCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    handCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    // A canvas smaller than the window (see drawingSize) is scaled up smoothly.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    renderer_ = std::make_unique<render::Renderer>(kWindowWidth, kWindowHeight, mode);
    // After the scale hint: a texture keeps the filtering it was made with.
    chooseRenderer(choice, accelerated);
    updateViewport(mode);
    updateRefreshRate();
    return {};
}

void Presenter::chooseRenderer(RendererChoice choice, bool accelerated) {
    std::string why;
    bool gpu = false;
    switch (choice) {
        case RendererChoice::Cpu:
            why = "asked for (renderer cpu, by --renderer or the settings file)";
            break;
        case RendererChoice::Gpu:
            gpu = true;
            why = "asked for (renderer gpu, by --renderer or the settings file), on SDL's " +
                  sdlRendererName_ + " renderer";
            break;
        case RendererChoice::Auto:
            gpu = accelerated;
            why = accelerated ? "SDL gives an accelerated renderer (" + sdlRendererName_ + ")"
                              : "SDL gives no accelerated renderer (" + sdlRendererName_ + ")";
            break;
    }
    if (gpu) {
        compositor_ = std::make_unique<GpuCompositor>(sdlRenderer_);
        rendererName_ = "gpu/" + sdlRendererName_;
        runtime::trace("video: pictures composed on the graphics card: " + why +
                       (compositor_->premultiplied() ? "" : "; straight-alpha textures"));
    } else {
        runtime::trace("video: pictures drawn on the CPU: " + why);
    }
}

void Presenter::fallBack(const std::string& why) {
    runtime::trace("video: pictures drawn on the CPU from now on: " + why);
    compositor_.reset();
    rendererName_ = "cpu/" + sdlRendererName_;
}

void Presenter::deviceLost(const char* why) {
    if (compositor_) fallBack(why);
    // The canvas's streaming texture went with the device; it is made again on the next upload.
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    textureWidth_ = textureHeight_ = 0;
}

render::StagePoint Presenter::toStage(double windowX, double windowY) const {
    auto [ww, wh] = windowPoints();
    // Mouse positions are in window points; on a high-density screen the canvas has more pixels.
    double px = windowX * static_cast<double>(renderer_->canvas().width()) / std::max(ww, 1);
    double py = windowY * static_cast<double>(renderer_->canvas().height()) / std::max(wh, 1);
    return renderer_->viewport().toStage(px, py);
}

std::pair<int, int> Presenter::windowPoints() const {
    int ww = 1, wh = 1;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    return {ww, wh};
}

// A window larger than the cap (a window manager that ignores the maximum size, or none at all)
// is asked back within it, and nothing is drawn into it meanwhile.
bool Presenter::withinCap() {
    int w = 1, h = 1;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    if (w <= maxWindowWidth_ && h <= maxWindowHeight_) return true;
    auto [ww, wh] = windowPoints();
    // Output pixels per window point, on a high-density screen more than 1.
    double density = std::max(1.0, static_cast<double>(w) / std::max(ww, 1));
    SDL_SetWindowSize(window_, std::min(ww, static_cast<int>(maxWindowWidth_ / density)),
                      std::min(wh, static_cast<int>(maxWindowHeight_ / density)));
    return false;
}

void Presenter::updateViewport(render::ScaleMode mode) {
    int w = 1, h = 1;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    auto [dw, dh] = drawingSize(w, h, maxTextureWidth_, maxTextureHeight_, kMaxCanvasPixels);
    renderer_->resize(dw, dh);
    if (mode != renderer_->scaleMode()) renderer_->setScaleMode(mode);
}

void Presenter::updateRefreshRate() {
    SDL_DisplayMode mode;
    int hz = 60;
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
        hz = mode.refresh_rate;
    refreshNs_ = 1'000'000'000 / std::clamp(hz, 24, 360);
}

bool Presenter::upload() {
    render::Canvas& canvas = renderer_->canvas();
    if (!texture_ || textureWidth_ != canvas.width() || textureHeight_ != canvas.height()) {
        if (texture_) SDL_DestroyTexture(texture_);
        // cairo's ARGB32 is a native-endian 0xAARRGGBB word, which is SDL's ARGB8888.
        texture_ = SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, canvas.width(), canvas.height());
        textureWidth_ = canvas.width();
        textureHeight_ = canvas.height();
        if (!texture_) return false;
    }
    SDL_UpdateTexture(texture_, nullptr, canvas.data(), canvas.stride());
    return true;
}

bool Presenter::draw(const runtime::Stage& stage, FrameInterpolator& interpolator, double t,
                     render::ScaleMode mode, const PictureLayers& layers) {
    if (!renderer_ || !withinCap()) return false;
    updateViewport(mode);
    std::int64_t startNs = nowNs(), startCpuNs = threadCpuNs();
    bool ready = compositor_ && drawOnGpu(stage, interpolator, t, layers);
    if (!ready) ready = drawOnCpu(stage, interpolator, t, layers);
    ++pictures_;
    lastDrawNs_ = nowNs() - startNs;
    lastDrawCpuNs_ = threadCpuNs() - startCpuNs;
    return ready;
}

bool Presenter::drawOnCpu(const runtime::Stage& stage, FrameInterpolator& interpolator, double t,
                          const PictureLayers& layers) {
    render::Canvas& canvas = renderer_->canvas();
    interpolator.apply(t);
    renderer_->render(stage);
    if (layers.outlines && *layers.outlines)
        (*layers.outlines)(canvas.cairo(), renderer_->viewport());
    interpolator.restore();
    if (layers.overlays && layers.services)
        layers.overlays->paint(*renderer_, *layers.services, layers.heldPadKeys);
    if (layers.readout) HostOverlays::paintReadout(canvas.cairo(), layers.readout);
    canvas.flush();
    return upload();
}

bool Presenter::drawOnGpu(const runtime::Stage& stage, FrameInterpolator& interpolator, double t,
                          const PictureLayers& layers) {
    int w = 1, h = 1;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    render::Viewport viewport = render::Viewport::of(w, h, renderer_->scaleMode());
    interpolator.apply(t);
    bool ok = compositor_->compose(stage, viewport, w, h, renderer_->background(),
                                   renderer_->barColour());
    // The outlines show the physics at the same moment as the picture.
    render::Canvas& canvas = renderer_->canvas();
    bool outlines = layers.outlines && *layers.outlines;
    bool overlays = layers.overlays && layers.services && HostOverlays::shown(*layers.services);
    if (ok && (outlines || overlays)) {
        canvas.clearToTransparent();
        if (outlines) (*layers.outlines)(canvas.cairo(), renderer_->viewport());
    }
    interpolator.restore();
    if (ok && overlays) layers.overlays->paint(*renderer_, *layers.services, layers.heldPadKeys);
    if (ok && (outlines || overlays)) {
        canvas.flush();
        ok = compositor_->drawPixels(0, canvas.data(), canvas.width(), canvas.height(),
                                     canvas.stride(), SDL_Rect{0, 0, w, h});
    }
    if (ok && layers.readout) {
        // In pixels whatever the scale, as on the CPU path: a strip of its own.
        if (!readoutCanvas_) readoutCanvas_ = std::make_unique<render::Canvas>(kReadoutWidth, 32);
        readoutCanvas_->clearToTransparent();
        HostOverlays::paintReadout(readoutCanvas_->cairo(), layers.readout);
        readoutCanvas_->flush();
        ok = compositor_->drawPixels(1, readoutCanvas_->data(), kReadoutWidth, 32,
                                     readoutCanvas_->stride(), SDL_Rect{0, 0, kReadoutWidth, 32});
    }
    compositor_->endFrame();
    if (!ok) fallBack(compositor_->error());
    return ok;
}

void Presenter::show() {
    std::int64_t startNs = nowNs();
    if (!compositor_) {
        SDL_RenderClear(sdlRenderer_);
        SDL_RenderCopy(sdlRenderer_, texture_, nullptr, nullptr);
    }
    SDL_RenderPresent(sdlRenderer_);
    lastPresentNs_ = nowNs() - startNs;
}

void Presenter::setHandCursor(bool hand) {
    if (hand == handShown_) return;
    SDL_SetCursor(hand ? handCursor_ : arrowCursor_);
    handShown_ = hand;
}

void Presenter::toggleFullscreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace rolvanes::host

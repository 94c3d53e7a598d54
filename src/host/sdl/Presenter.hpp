// What the window shows: the SDL window and renderer, the canvas the stage is drawn into, the
// cursor and full screen.
//
// A picture is the stage drawn with cairo at the window's pixel size (blended between the last two
// frames by the FrameInterpolator), the physics outlines of F3 and the host's overlays over it,
// uploaded to one streaming texture and presented. The stage fills the window, stretched as the
// stage's scaleMode asks, or with bars when the player keeps the aspect ratio.
//
// The drawing size is capped (see drawingSize): beyond the cap the picture is drawn smaller and
// the last step, the copy to the window, scales it up. The window itself is held within the
// renderer's largest texture and a memory bound.
//
// Where the window's renderer is a graphics card's (or when asked to, with --renderer gpu), the
// pictures are composed there instead (GpuCompositor): the stage's pictures kept as textures, and
// the canvas used only for what the host paints over the stage while it is shown. Should a texture
// fail or the device be lost, the presenter falls back to the CPU path for the rest of the run.
//
// The presenter also maps window points to the stage (PointerSpace) for the input router, and
// times each picture: drawing (ours) apart from presenting (which may wait for the display).
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "host/Settings.hpp"
#include "host/sdl/InputRouter.hpp"
#include "render/Renderer.hpp"

namespace runtime {
class Stage;
}

namespace rolvanes::host {

class DesktopServices;
class FrameInterpolator;
class GpuCompositor;

class HostOverlays;

// What goes over the stage in a picture.
struct PictureLayers {
    // Paints the physics outlines (F3); null or empty for none.
    const std::function<void(cairo_t*, const render::Viewport&)>* outlines = nullptr;
    // The host's overlays, with the services whose state they show; null for none.
    const HostOverlays* overlays = nullptr;
    const DesktopServices* services = nullptr;
    std::array<bool, 5> heldPadKeys{};
    // The frame-time readout of F2 (one line, in the top left corner); null for none.
    const char* readout = nullptr;
};

// The size to draw a window of `width` × `height` pixels at: within the renderer's largest
// texture and at most `maxPixels`, in the window's proportions (each side at least 1).
std::pair<int, int> drawingSize(int width, int height, int maxTextureWidth, int maxTextureHeight,
                                double maxPixels);

class Presenter : public PointerSpace {
  public:
    Presenter();
    ~Presenter() override;
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Creates the window and its renderer; "" or a one-line reason.
    std::string open(const std::string& title, bool fullscreen, render::ScaleMode mode,
                     RendererChoice choice = RendererChoice::Auto);
    // A renderer's device or targets lost (SDL_RENDER_DEVICE_RESET, SDL_RENDER_TARGETS_RESET):
    // every texture is gone, and pictures are made on the CPU path from now on.
    void deviceLost(const char* why);
    // Whether pictures are composed on the graphics card now.
    bool composing() const { return compositor_ != nullptr; }
    GpuCompositor* compositor() const { return compositor_.get(); }

    // Draws one picture of `stage` at `t` between its last two frames, ready to show; false when
    // there is none to show (the window beyond its cap, a texture that could not be made).
    bool draw(const runtime::Stage& stage, FrameInterpolator& interpolator, double t,
              render::ScaleMode mode, const PictureLayers& layers);
    // Shows the picture drawn last.
    void show();

    // What the last picture took to draw and upload, and to show (which may wait for the display).
    std::int64_t lastDrawNs() const { return lastDrawNs_; }
    std::int64_t lastPresentNs() const { return lastPresentNs_; }
    // The main thread's CPU time the last picture's drawing took (unlike the wall-clock time, not
    // inflated when the thread waits for a core on a busy machine).
    std::int64_t lastDrawCpuNs() const { return lastDrawCpuNs_; }
    std::int64_t pictures() const { return pictures_; }
    // Which way pictures reach the screen, for the readout and the figures: "gpu/" or "cpu/" and
    // SDL's renderer ("cpu": the canvas drawn by cairo, uploaded whole).
    const std::string& rendererName() const { return rendererName_; }
    // One display refresh, from the display the window is on (60 Hz when unknown).
    std::int64_t refreshNs() const { return refreshNs_; }
    void updateRefreshRate();

    void setHandCursor(bool hand);
    void toggleFullscreen();

    SDL_Window* window() const { return window_; }
    const render::Canvas* canvas() const { return renderer_ ? &renderer_->canvas() : nullptr; }

    render::StagePoint toStage(double windowX, double windowY) const override;
    std::pair<int, int> windowPoints() const override;

    static std::int64_t nowNs();
    // The CPU time the calling thread has used.
    static std::int64_t threadCpuNs();

  private:
    bool withinCap();
    void updateViewport(render::ScaleMode mode);
    bool upload();
    bool drawOnCpu(const runtime::Stage& stage, FrameInterpolator& interpolator, double t,
                   const PictureLayers& layers);
    bool drawOnGpu(const runtime::Stage& stage, FrameInterpolator& interpolator, double t,
                   const PictureLayers& layers);
    bool drawLayersOnGpu(const PictureLayers& layers);
    void fallBack(const std::string& why);
    void chooseRenderer(RendererChoice choice, bool accelerated);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    int maxTextureWidth_ = 0, maxTextureHeight_ = 0;  // 0: no limit known
    int maxWindowWidth_ = 0, maxWindowHeight_ = 0;    // output pixels
    SDL_Cursor* arrowCursor_ = nullptr;
    SDL_Cursor* handCursor_ = nullptr;
    bool handShown_ = false;
    std::unique_ptr<render::Renderer> renderer_;
    std::unique_ptr<GpuCompositor> compositor_;
    std::unique_ptr<render::Canvas> readoutCanvas_;
    std::string sdlRendererName_;
    std::int64_t refreshNs_ = 1'000'000'000 / 60;
    std::int64_t lastDrawNs_ = 0;
    std::int64_t lastPresentNs_ = 0;
    std::int64_t lastDrawCpuNs_ = 0;
    std::int64_t pictures_ = 0;
    std::string rendererName_ = "cpu";
};

}  // namespace rolvanes::host

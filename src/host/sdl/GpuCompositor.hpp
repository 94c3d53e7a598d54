// Composes pictures on the graphics card through SDL's renderer.
//
// Each picture of the display list (see render::Composition) is rasterised once by cairo at the
// scale it is shown, kept as a texture (TextureCache), and placed with SDL_RenderCopyEx: turned,
// stretched by the little its rounded scale leaves (faded ones rasterised at their alpha). A
// picture is rasterised again only when its drawing, its text or its on-screen scale changes, so
// a frame of play costs a walk of the tree and a copy per picture; pictures that change every
// frame (the clock, the score, the tank's belt) are small and remade as they change.
//
// A texture holds only the part of its raster with ink on it (a tile of ground is mostly sky),
// and one wholly opaque is copied without blending: the card's work is the pixels it fills.
//
// Textures hold cairo's premultiplied pixels where the renderer can blend them so (every
// hardware renderer); SDL's software renderer blends straight alpha only, and gets the pixels
// un-premultiplied.
//
// Layers the host paints with cairo over the stage (the outlines, the dialogs, the pad, the
// readout) arrive as pixels and are shown with one streaming texture each, only while they are up.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/sdl/TextureCache.hpp"
#include "render/Composition.hpp"
#include "render/PictureRaster.hpp"
#include "render/Viewport.hpp"

namespace runtime {
class DisplayObject;
class Stage;
}  // namespace runtime

namespace rolvanes::host {

class GpuCompositor {
  public:
    explicit GpuCompositor(SDL_Renderer* renderer);
    ~GpuCompositor();
    GpuCompositor(const GpuCompositor&) = delete;
    GpuCompositor& operator=(const GpuCompositor&) = delete;

    // Draws the bars, the stage's colour and the stage's pictures onto the renderer's target,
    // `width` × `height` pixels. False when a texture could not be made (the reason in error()):
    // the picture is then incomplete and the caller draws it another way.
    bool compose(const runtime::Stage& stage, const render::Viewport& viewport, int width,
                 int height, int background, int bars);
    // Draws a tree over what is there, placed as a child of the stage.
    bool composeOver(const runtime::DisplayObject& root, const render::Viewport& viewport,
                     int width, int height);
    // Draws premultiplied ARGB32 pixels over what is there, stretched over `dst`, through layer
    // `slot` (0: the full-size layer, 1: the readout); false when the texture failed.
    bool drawPixels(int slot, const unsigned char* pixels, int w, int h, int stride,
                    const SDL_Rect& dst);
    // Ages the caches; once a picture, after it is composed.
    void endFrame();

    TextureCache& textures() { return textures_; }
    const TextureCache& textures() const { return textures_; }
    bool premultiplied() const { return premultiplied_; }
    std::uint64_t rasterisations() const { return rasterisations_; }
    const std::string& error() const { return error_; }

  private:
    bool draw(const render::Composition& composition);
    const CachedTexture* textureFor(const render::Sprite& sprite);
    bool setBlend(SDL_Texture* texture);

    SDL_Renderer* renderer_;
    TextureCache textures_;
    render::PictureRaster raster_;
    render::Composition composition_;
    std::vector<unsigned char> scratch_;
    SDL_BlendMode premultipliedBlend_;
    bool premultiplied_ = false;
    struct Layer {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    } layers_[2];
    std::uint64_t rasterisations_ = 0;
    std::string error_;
};

}  // namespace rolvanes::host

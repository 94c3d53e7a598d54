#include "host/sdl/GpuCompositor.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/Stage.hpp"

namespace rolvanes::host {

GpuCompositor::GpuCompositor(SDL_Renderer* renderer)
    : renderer_(renderer),
      textures_(renderer),
      premultipliedBlend_(SDL_ComposeCustomBlendMode(
          SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
          SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD)) {
    // Whether the renderer blends premultiplied pixels, tried on a texture of one pixel.
    if (SDL_Texture* probe = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_STATIC, 1, 1)) {
        premultiplied_ = SDL_SetTextureBlendMode(probe, premultipliedBlend_) == 0;
        SDL_DestroyTexture(probe);
    }
}

GpuCompositor::~GpuCompositor() {
    for (Layer& layer : layers_)
        if (layer.texture) SDL_DestroyTexture(layer.texture);
}

bool GpuCompositor::setBlend(SDL_Texture* texture) {
    return SDL_SetTextureBlendMode(texture,
                                   premultiplied_ ? premultipliedBlend_ : SDL_BLENDMODE_BLEND) == 0;
}

bool GpuCompositor::compose(const runtime::Stage& stage, const render::Viewport& viewport,
                            int width, int height, int background, int bars) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, (bars >> 16) & 0xff, (bars >> 8) & 0xff, bars & 0xff, 255);
    SDL_RenderClear(renderer_);
    // The stage's part, in whole pixels as the CPU path's clip rounds it.
    int x0 = std::max(0, static_cast<int>(std::floor(viewport.offsetX)));
    int y0 = std::max(0, static_cast<int>(std::floor(viewport.offsetY)));
    int x1 = std::min(width, static_cast<int>(std::ceil(viewport.offsetX +
                                                         render::kStageWidth * viewport.scaleX)));
    int y1 = std::min(height, static_cast<int>(std::ceil(viewport.offsetY +
                                                          render::kStageHeight * viewport.scaleY)));
    SDL_Rect clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_SetRenderDrawColor(renderer_, (background >> 16) & 0xff, (background >> 8) & 0xff,
                           background & 0xff, 255);
    SDL_RenderFillRect(renderer_, &clip);
    SDL_RenderSetClipRect(renderer_, &clip);
    composition_.compose(stage, viewport, width, height);
    bool ok = draw(composition_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    return ok;
}

bool GpuCompositor::composeOver(const runtime::DisplayObject& root,
                                const render::Viewport& viewport, int width, int height) {
    composition_.composeTree(root, viewport, width, height);
    return draw(composition_);
}

SDL_Texture* GpuCompositor::textureFor(const render::Sprite& s) {
    TextureKey key{s.owner, s.drawing ? static_cast<const void*>(s.drawing) : s.field, s.content,
                   s.tile, s.alpha, s.raster};
    if (SDL_Texture* kept = textures_.find(key)) return kept;
    SDL_Texture* texture = textures_.make(key, s.raster.w, s.raster.h);
    if (!texture) {
        error_ = std::string("cannot make a texture of ") + std::to_string(s.raster.w) + " x " +
                 std::to_string(s.raster.h) + ": " + SDL_GetError();
        return nullptr;
    }
    const int stride = s.raster.w * 4;
    scratch_.resize(static_cast<std::size_t>(stride) * s.raster.h);
    raster_.rasterise(s, scratch_.data(), stride);
    ++rasterisations_;
    if (!premultiplied_) render::unpremultiply(scratch_.data(), s.raster.w, s.raster.h, stride);
    if (SDL_UpdateTexture(texture, nullptr, scratch_.data(), stride) != 0 || !setBlend(texture)) {
        error_ = std::string("cannot fill a texture: ") + SDL_GetError();
        return nullptr;
    }
    return texture;
}

bool GpuCompositor::draw(const render::Composition& composition) {
    for (const render::Sprite& s : composition.sprites()) {
        SDL_Texture* texture = textureFor(s);
        if (!texture) return false;
        const render::RasterSpec& r = s.raster;
        SDL_FRect dst{static_cast<float>(s.originX + s.fx * r.x0),
                      static_cast<float>(s.originY + s.fy * r.y0),
                      static_cast<float>(s.fx * r.w), static_cast<float>(s.fy * r.h)};
        SDL_FPoint centre{static_cast<float>(-s.fx * r.x0), static_cast<float>(-s.fy * r.y0)};
        if (std::abs(s.angleDeg) < 1e-9) {
            // Upright pictures land on whole pixels, as crisp as cairo paints them (and as the
            // CPU path places its sliding pictures): at most half a pixel from the exact place.
            dst.x = std::round(dst.x);
            dst.y = std::round(dst.y);
            if (s.fx == 1 && s.fy == 1) {
                dst.w = static_cast<float>(r.w);
                dst.h = static_cast<float>(r.h);
            }
            SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
        }
        else
            SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, s.angleDeg, &centre,
                              SDL_FLIP_NONE);
    }
    return true;
}

bool GpuCompositor::drawPixels(int slot, const unsigned char* pixels, int w, int h, int stride,
                               const SDL_Rect& dst) {
    Layer& layer = layers_[std::clamp(slot, 0, 1)];
    if (!layer.texture || layer.w != w || layer.h != h) {
        if (layer.texture) SDL_DestroyTexture(layer.texture);
        layer.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STREAMING, w, h);
        layer.w = w;
        layer.h = h;
        if (!layer.texture || !setBlend(layer.texture)) {
            error_ = std::string("cannot make a layer texture: ") + SDL_GetError();
            return false;
        }
    }
    const unsigned char* source = pixels;
    if (!premultiplied_) {
        scratch_.resize(static_cast<std::size_t>(stride) * h);
        std::memcpy(scratch_.data(), pixels, scratch_.size());
        render::unpremultiply(scratch_.data(), w, h, stride);
        source = scratch_.data();
    }
    if (SDL_UpdateTexture(layer.texture, nullptr, source, stride) != 0) {
        error_ = std::string("cannot fill a layer texture: ") + SDL_GetError();
        return false;
    }
    SDL_RenderCopy(renderer_, layer.texture, nullptr, &dst);
    return true;
}

void GpuCompositor::endFrame() {
    textures_.endFrame();
    raster_.endFrame();
}

}  // namespace rolvanes::host

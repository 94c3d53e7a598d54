/*
 * Puts a stage on SDL's renderer as textured pictures, bottom one first. compose() and
 * composeOver() both fill the shared composition_ and hand it to draw(), which asks textureFor()
 * for each sprite's texture and places it by the sprite's matrix. On a cache miss textureFor()
 * rasterises into scratch_, trims the result to its ink and uploads it. drawPixels() bypasses the
 * composition and shows ready-made pixels, borrowing the same scratch_ for a moment. Because
 * compose() may wipe the target, the other two have to follow it within a frame, with endFrame()
 * last.
 */
#include "host/sdl/GpuCompositor.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/Stage.hpp"

namespace rolvanes::host {

// The blend is source + destination * (1 - source alpha), for colour and alpha alike, because
// premultiplied colour already carries its alpha. A half-covered white pixel of 128 over a grey of
// 100 gives 128 + 100 * 127/255, about 178.
GpuCompositor::GpuCompositor(SDL_Renderer* renderer)
    : renderer_(renderer),
      textures_(renderer),
      premultipliedBlend_(SDL_ComposeCustomBlendMode(
          SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
          SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD)) {
    // Whether the renderer blends premultiplied pixels, tried on a texture of one pixel.
    if (SDL_Texture* probe = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_STATIC, 1, 1)) {
        // SDL reports an unsupported blend mode through a nonzero result. If the probe itself
        // cannot be made the flag stays false, and the straight-alpha path is taken.
        premultiplied_ = SDL_SetTextureBlendMode(probe, premultipliedBlend_) == 0;
        SDL_DestroyTexture(probe);
    }
}

// Frees the layer textures held by raw pointer. The renderer must still exist at this point, since
// SDL_DestroyRenderer frees its textures itself.
GpuCompositor::~GpuCompositor() {
    for (Layer& layer : layers_)
        if (layer.texture) SDL_DestroyTexture(layer.texture);
}

// The mode has to match the pixels uploaded: wherever this picks SDL_BLENDMODE_BLEND, the uploader
// must also have run unpremultiply(), or soft edges come out too dark.
bool GpuCompositor::setBlend(SDL_Texture* texture) {
    return SDL_SetTextureBlendMode(texture,
                                   premultiplied_ ? premultipliedBlend_ : SDL_BLENDMODE_BLEND) == 0;
}

bool GpuCompositor::compose(const runtime::Stage& stage, const render::Viewport& viewport,
                            int width, int height, int background, int bars) {
    // The stage's part, in whole pixels as the CPU path's clip rounds it.
    int x0 = std::max(0, static_cast<int>(std::floor(viewport.offsetX)));
    // Near edges round down and far edges round up, so a partly covered pixel belongs to the
    // stage: offsets of 12.4 to 987.3 give x from 12 to 988, a clip 976 wide.
    int y0 = std::max(0, static_cast<int>(std::floor(viewport.offsetY)));
    int x1 = std::min(width, static_cast<int>(std::ceil(viewport.offsetX +
                                                        render::kStageWidth * viewport.scaleX)));
    int y1 = std::min(height, static_cast<int>(std::ceil(viewport.offsetY +
                                                         render::kStageHeight * viewport.scaleY)));
    SDL_Rect clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    composition_.compose(stage, viewport, width, height);
    // A clip left on the renderer would cut off later drawing to the bars, so it is lifted before
    // anything is painted.
    SDL_RenderSetClipRect(renderer_, nullptr);
    // An opaque backdrop over the whole window makes the bars and the stage's colour needless:
    // two passes over every pixel fewer.
    bool covered = false;
    if (clip.x == 0 && clip.y == 0 && clip.w == width && clip.h == height &&
        !composition_.sprites().empty()) {
        // The first sprite is drawn first, so nothing of the stage lies beneath it. draw() will
        // ask for the same texture again and find it in the cache.
        const render::Sprite& first = composition_.sprites().front();
        const CachedTexture* kept = textureFor(first);
        if (!kept) return false;
        const runtime::Matrix& m = first.place;
        // A turned picture leaves its corners bare even when its bounds fill the window, so only
        // an unturned, opaque one can stand in for the clear.
        if (kept->texture && kept->opaque && m.b == 0 && m.c == 0) {
            // Rounded the same way as in draw(), so the test judges the pixels that will really be
            // filled. With an 800-pixel window, an edge at -0.4 rounds to 0 and 800 pixels of ink
            // are just enough.
            double left = std::round(m.tx + m.a * (first.raster.x0 + kept->inkX));
            double top = std::round(m.ty + m.d * (first.raster.y0 + kept->inkY));
            covered = left <= 0 && top <= 0 && left + m.a * kept->inkW >= width &&
                      top + m.d * kept->inkH >= height;
        }
    }
    if (!covered) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        // Colours arrive as 0xRRGGBB and are written with full alpha: 0x336699 becomes 51, 102,
        // 153.
        SDL_SetRenderDrawColor(renderer_, (bars >> 16) & 0xff, (bars >> 8) & 0xff, bars & 0xff,
                               255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawColor(renderer_, (background >> 16) & 0xff, (background >> 8) & 0xff,
                               background & 0xff, 255);
        SDL_RenderFillRect(renderer_, &clip);
    }
    // Pictures may hang over the stage's edge; the clip keeps them off the bars.
    SDL_RenderSetClipRect(renderer_, &clip);
    bool ok = draw(composition_);
    // Lifted even when draw() failed, so that layers drawn afterwards can reach the whole window.
    SDL_RenderSetClipRect(renderer_, nullptr);
    return ok;
}

// Neither clears nor clips, so what is already on the target shows wherever the tree has no ink.
bool GpuCompositor::composeOver(const runtime::DisplayObject& root,
                                const render::Viewport& viewport, int width, int height) {
    composition_.composeTree(root, viewport, width, height);
    return draw(composition_);
}

namespace {

// The box of pixels with any alpha, and whether every pixel in it is opaque.
struct Ink {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool opaque = true;
};

// The box starts inside out (x0 = w, x1 = 0), so the first inked pixel sets every edge. The far
// edges are exclusive: a single pixel at (3, 2) gives x 3 to 4 and y 2 to 3, a box of 1 x 1.
Ink inkOf(const unsigned char* pixels, int w, int h, int stride) {
    Ink ink{w, h, 0, 0, true};
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + std::size_t(y) * stride);
        for (int x = 0; x < w; ++x) {
            std::uint32_t a = row[x] >> 24;
            if (a == 0) continue;
            ink.x0 = std::min(ink.x0, x), ink.x1 = std::max(ink.x1, x + 1);
            ink.y0 = std::min(ink.y0, y), ink.y1 = std::max(ink.y1, y + 1);
        }
    }
    // No pixel had alpha. The box becomes empty and counts as not opaque, so it can never pass for
    // a backdrop.
    if (ink.x1 <= ink.x0) return Ink{0, 0, 0, 0, false};
    // Opacity needs a second pass, because a clear pixel counts against it only if it lies inside
    // the finished box.
    for (int y = ink.y0; y < ink.y1 && ink.opaque; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + std::size_t(y) * stride);
        for (int x = ink.x0; x < ink.x1; ++x)
            if ((row[x] >> 24) != 255) {
                ink.opaque = false;
                break;
            }
    }
    return ink;
}

}  // namespace

const CachedTexture* GpuCompositor::textureFor(const render::Sprite& s) {
    const void* picture = s.drawing ? static_cast<const void*>(s.drawing)
                          : s.field ? static_cast<const void*>(s.field)
                                    : static_cast<const void*>(s.group);
    // The sprite's place is left out of the key, so a picture that merely moves keeps its texture.
    TextureKey key{s.owner, picture, s.content, s.tile, s.alpha, s.raster};
    if (const CachedTexture* kept = textures_.find(key)) return kept;
    const int stride = s.raster.w * 4;
    scratch_.resize(static_cast<std::size_t>(stride) * s.raster.h);
    raster_.rasterise(s, scratch_.data(), stride);
    ++rasterisations_;
    // A group is remade as its parts move: the whole raster, so its texture keeps its size.
    const Ink ink = s.group ? Ink{0, 0, s.raster.w, s.raster.h, false}
                            : inkOf(scratch_.data(), s.raster.w, s.raster.h, stride);
    CachedTexture* made = textures_.make(key, ink.x1 - ink.x0, ink.y1 - ink.y0);
    if (!made) {
        error_ = std::string("cannot make a texture of ") + std::to_string(ink.x1 - ink.x0) +
                 " x " + std::to_string(ink.y1 - ink.y0) + ": " + SDL_GetError();
        return nullptr;
    }
    made->inkX = ink.x0;
    made->inkY = ink.y0;
    made->opaque = ink.opaque;
    // An entry without a texture is a blank picture, not a failure; null is kept for failures, and
    // callers must tell the two apart.
    if (!made->texture) return made;  // nothing to show
    // The upload starts at the first inked pixel but keeps the full raster's stride, which skips
    // the trimmed margins. With a stride of 200 and ink from (10, 5), it starts 5 * 200 + 10 * 4 =
    // 1040 bytes in.
    unsigned char* inked = scratch_.data() + std::size_t(ink.y0) * stride + std::size_t(ink.x0) * 4;
    if (!premultiplied_) render::unpremultiply(inked, made->inkW, made->inkH, stride);
    bool filled = SDL_UpdateTexture(made->texture, nullptr, inked, stride) == 0 &&
                  (ink.opaque ? SDL_SetTextureBlendMode(made->texture, SDL_BLENDMODE_NONE) == 0
                              : setBlend(made->texture));
    if (!filled) {
        error_ = std::string("cannot fill a texture: ") + SDL_GetError();
        return nullptr;
    }
    return made;
}

bool GpuCompositor::draw(const render::Composition& composition) {
    for (const render::Sprite& s : composition.sprites()) {
        const CachedTexture* kept = textureFor(s);
        if (!kept) return false;
        if (!kept->texture) continue;
        const runtime::Matrix& m = s.place;
        // The trimmed margin is added back to the raster's origin, so the ink lands where it would
        // have been in the whole raster.
        const double x0 = s.raster.x0 + kept->inkX, y0 = s.raster.y0 + kept->inkY;
        const double x1 = x0 + kept->inkW, y1 = y0 + kept->inkH;
        if (m.b == 0 && m.c == 0) {
            // Upright pictures land on whole pixels, as crisp as cairo paints them (and as the
            // CPU path places its sliding pictures): at most half a pixel from the exact place.
            const bool whole = m.a == 1 && m.d == 1;
            // Only the position is rounded, not the size: tx = 10.6 with x0 = -3 gives 7.6 and
            // lands on 8.
            SDL_FRect dst{static_cast<float>(std::round(m.tx + m.a * x0)),
                          static_cast<float>(std::round(m.ty + m.d * y0)),
                          static_cast<float>(m.a * kept->inkW),
                          static_cast<float>(m.d * kept->inkH)};
            // Pixel for pixel, the nearest texel is the exact one, and the cheaper to fetch.
            SDL_SetTextureScaleMode(kept->texture,
                                    whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
            SDL_RenderCopyF(renderer_, kept->texture, nullptr, &dst);
            continue;
        }
        // Turned (and stretched by the window): two triangles.
        SDL_SetTextureScaleMode(kept->texture, SDL_ScaleModeLinear);
        SDL_Vertex v[4];
        // Corner i has its x side in bit 0 and its y side in bit 1, the same rule that gives the
        // texture coordinates below; i = 2 is the lower left, (0, 1).
        const double corners[4][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
        for (int i = 0; i < 4; ++i) {
            runtime::Point p = m.apply({corners[i][0], corners[i][1]});
            v[i].position = {static_cast<float>(p.x), static_cast<float>(p.y)};
            v[i].color = {255, 255, 255, 255};
            v[i].tex_coord = {static_cast<float>(i & 1), static_cast<float>(i >> 1)};
        }
        // The triangles share the edge between corners 1 and 2. Reordering the corners means
        // changing these indices too.
        static constexpr int kQuad[6] = {0, 1, 2, 2, 1, 3};
        SDL_RenderGeometry(renderer_, kept->texture, v, 4, kQuad, 6);
    }
    return true;
}

bool GpuCompositor::drawPixels(int slot, const unsigned char* pixels, int w, int h, int stride,
                               const SDL_Rect& dst) {
    Layer& layer = layers_[std::clamp(slot, 0, 1)];
    // The texture is reused until the size changes, so a steady layer costs only an upload.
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
        // The caller's pixels are const and unpremultiply() works in place, so it is given a copy.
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

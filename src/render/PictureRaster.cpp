#include "render/PictureRaster.hpp"

#include <cairo.h>

#include <algorithm>
#include <cstring>

#include "runtime/TextField.hpp"

namespace rolvanes::render {

PictureRaster::PictureRaster() : measurer_(std::make_shared<CairoTextMeasurer>()) {}

bool PictureRaster::rasterise(const Sprite& sprite, unsigned char* pixels, int stride) {
    const RasterSpec& r = sprite.raster;
    for (int y = 0; y < r.h; ++y)
        std::memset(pixels + static_cast<std::size_t>(y) * stride, 0,
                    static_cast<std::size_t>(r.w) * 4);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, r.w, r.h, stride);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    cairo_matrix_t m;
    cairo_matrix_init(&m, r.a, 0, r.c, r.d, -r.x0, -r.y0);
    cairo_set_matrix(cr, &m);
    if (sprite.drawing) {
        painter_.paint(cr, *sprite.drawing, sprite.alpha / 255.0);
    } else if (sprite.field) {
        paintTextField(cr, *sprite.field, sprite.alpha / 255.0, faces_, *measurer_, lineCopy_);
    }
    bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    return ok;
}

void unpremultiply(unsigned char* pixels, int width, int height, int stride) {
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = row[x];
            std::uint32_t a = p >> 24;
            if (a == 0 || a == 255) continue;
            auto un = [a](std::uint32_t c) {
                return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
            };
            row[x] = (a << 24) | (un((p >> 16) & 0xff) << 16) | (un((p >> 8) & 0xff) << 8) |
                     un(p & 0xff);
        }
    }
}

}  // namespace rolvanes::render

/*
 * Draws one sprite into a caller's pixel buffer, with cairo working directly on that memory. A
 * sprite is a drawing, a text field or a group; a group is walked recursively, each child under
 * its own transform and alpha. The painter, faces and line buffer are members shared by all three
 * paths. The result is premultiplied, and unpremultiply is a separate pass over such pixels.
 */
#include "render/PictureRaster.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/DisplayObjectContainer.hpp"
#include "runtime/TextField.hpp"

namespace rolvanes::render {

PictureRaster::PictureRaster() : measurer_(std::make_shared<CairoTextMeasurer>()) {}

bool PictureRaster::rasterise(const Sprite& sprite, unsigned char* pixels, int stride) {
    const RasterSpec& r = sprite.raster;
    // Painting goes over what is already there, so a reused buffer has to start transparent. Bytes
    // between the row's end and the stride are left alone.
    for (int y = 0; y < r.h; ++y)
        std::memset(pixels + static_cast<std::size_t>(y) * stride, 0,
                    static_cast<std::size_t>(r.w) * 4);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, r.w, r.h, stride);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    cairo_matrix_t m;
    // Moves raster pixel (x0, y0) to the buffer's corner: with x0 = -12, a point that scales to
    // -12 lands in column 0.
    cairo_matrix_init(&m, r.a, 0, r.c, r.d, -r.x0, -r.y0);
    cairo_set_matrix(cr, &m);
    if (sprite.drawing) {
        painter_.paint(cr, *sprite.drawing, sprite.alpha / 255.0);
    } else if (sprite.field) {
        paintTextField(cr, *sprite.field, sprite.alpha / 255.0, faces_, *measurer_, lineCopy_);
    } else if (sprite.group) {
        paintGroup(cr, *sprite.group, sprite.alpha / 255.0);
    }
    // The status has to be read before the context is destroyed. On false the buffer may be
    // cleared or partly drawn.
    bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    return ok;
}

// The subtree drawn at full alpha into a group of its own, which is then painted faded.
void PictureRaster::paintGroup(cairo_t* cr, const runtime::DisplayObject& object, double alpha) {
    cairo_push_group(cr);
    if (const runtime::Drawing* d = object.drawing()) painter_.paint(cr, *d, 1.0);
    if (auto* container = dynamic_cast<const runtime::DisplayObjectContainer*>(&object)) {
        const auto& children = container->children();
        for (std::size_t i = 0; i < children.size(); ++i)
            if (children[i]) paintObject(cr, *children[i], 1.0);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// As the renderer draws a part of the tree, without its caches.
void PictureRaster::paintObject(cairo_t* cr, const runtime::DisplayObject& object,
                                double parentAlpha) {
    // Alpha above 1 counts as 1, and the negated test below also drops a NaN alpha.
    const double alpha = parentAlpha * std::min(object.alpha, 1.0);
    if (!object.visible || !(alpha > 0)) return;
    const runtime::Matrix m = object.transform();
    const double det = m.a * m.d - m.b * m.c;
    if (!std::isfinite(m.a) || !std::isfinite(m.b) || !std::isfinite(m.c) || !std::isfinite(m.d) ||
        !std::isfinite(m.tx) || !std::isfinite(m.ty) || !(std::abs(det) > 1e-12))
        return;  // cairo would refuse the matrix for good
    cairo_save(cr);
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_transform(cr, &cm);
    if (auto* field = dynamic_cast<const runtime::TextField*>(&object)) {
        if (!field->text.empty()) paintTextField(cr, *field, alpha, faces_, *measurer_, lineCopy_);
    } else if (object.alphaAsOne && alpha < 1) {
        paintGroup(cr, object, alpha);
    } else {
        // Without a group the alpha multiplies down the tree: a child at 0.5 in a parent at 0.5
        // paints at 0.25, and overlapping parts show through.
        if (const runtime::Drawing* d = object.drawing()) painter_.paint(cr, *d, alpha);
        if (auto* container = dynamic_cast<const runtime::DisplayObjectContainer*>(&object)) {
            const auto& children = container->children();
            for (std::size_t i = 0; i < children.size(); ++i)
                if (children[i]) paintObject(cr, *children[i], alpha);
        }
    }
    cairo_restore(cr);
}

// Turns premultiplied pixels into straight alpha in place, rounding to nearest: alpha 128 with
// channel 64 gives (16320 + 64) / 128 = 128.
void unpremultiply(unsigned char* pixels, int width, int height, int stride) {
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = row[x];
            std::uint32_t a = p >> 24;
            // Alpha 0 would divide by zero, and at 255 both forms are equal.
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

/*
 * Keeps a cairo image surface and its context together as one owned pair, and moves pixels between
 * that pair and PNG files. The constructors and resize set up the pair, and release gives both up.
 * A moved-from canvas holds neither, so it needs a resize or an assignment before it is drawn to
 * or read again. PNG output is streamed through writeFileAtomically, so a failed encode commits
 * nothing.
 */
#include "render/Canvas.hpp"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <utility>

#include "render/AtomicFile.hpp"

namespace rolvanes::render {

// Divides each colour channel by alpha, with a / 2 added to round to nearest: alpha 128 and
// channel 64 give (64 * 255 + 64) / 128 = 128. Alpha 0 has no colour to recover and gives 0. The
// cap at 255 holds for words whose channel exceeds their alpha.
std::uint32_t unpremultiply(std::uint32_t p) {
    std::uint32_t a = p >> 24;
    if (a == 0) return 0;
    if (a == 255) return p;
    auto channel = [a](std::uint32_t c) {
        return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
    };
    return (a << 24) | (channel((p >> 16) & 0xff) << 16) | (channel((p >> 8) & 0xff) << 8) |
           channel(p & 0xff);
}

Canvas::Canvas(int width, int height) {
    assert(width > 0 && height > 0 && "a canvas needs at least one pixel each way");
    resize(width, height);
}

// Takes over the caller's reference to the surface, which must be a valid image surface; release
// later drops it.
Canvas::Canvas(cairo_surface_t* adopted)
    : surface_(adopted),
      cr_(cairo_create(adopted)),
      width_(cairo_image_surface_get_width(adopted)),
      height_(cairo_image_surface_get_height(adopted)) {}

Canvas::~Canvas() {
    release();
}

Canvas::Canvas(Canvas&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)),
      cr_(std::exchange(other.cr_, nullptr)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)) {}

Canvas& Canvas::operator=(Canvas&& other) noexcept {
    // Without this test a self-move would release the very surface it is about to take.
    if (this != &other) {
        release();
        surface_ = std::exchange(other.surface_, nullptr);
        cr_ = std::exchange(other.cr_, nullptr);
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
    }
    return *this;
}

// Clearing the pointers makes a second call harmless. The size is left alone, which is why resize
// also checks surface_ before trusting it.
void Canvas::release() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
    cr_ = nullptr;
    surface_ = nullptr;
}

// When this returns true, the context is new as well: pointers from cairo(), surface() and data()
// are stale, and transform, clip and other state are back at cairo's defaults.
bool Canvas::resize(int width, int height) {
    assert(width > 0 && height > 0 && "a canvas needs at least one pixel each way");
    if (surface_ && width == width_ && height == height_) return false;
    release();
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr_ = cairo_create(surface_);
    width_ = width;
    height_ = height;
    return true;
}

std::uint32_t Canvas::pixel(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < width_ && y < height_ && "pixel outside the canvas");
    std::uint32_t word;
    // Rows are found by stride, which may exceed width * 4. The copy reads a native-endian word
    // without casting the byte pointer.
    std::memcpy(&word, data() + static_cast<std::ptrdiff_t>(y) * stride() + x * 4, sizeof word);
    return unpremultiply(word);
}

std::string Canvas::writePng(const std::string& path) const {
    cairo_surface_flush(surface_);
    return writeFileAtomically(path, [this](const ByteSink& sink) {
        // cairo un-premultiplies on the way out; we only give it somewhere to put the bytes.
        auto write = [](void* closure, const unsigned char* data, unsigned int length) {
            const ByteSink& out = *static_cast<const ByteSink*>(closure);
            return out(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
        };
        // A sink that returns false turns into a write error, cairo then stops, and the false
        // returned here makes the atomic writer drop the temporary file.
        return cairo_surface_write_to_png_stream(surface_, write, const_cast<ByteSink*>(&sink)) ==
               CAIRO_STATUS_SUCCESS;
    });
}

std::optional<Canvas> Canvas::readPng(const std::string& path, std::string* error) {
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    // On failure cairo returns an error surface, not null, so the status is what tells, and that
    // surface is destroyed like any other.
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        if (error)
            *error =
                "cannot read " + path + ": " + cairo_status_to_string(cairo_surface_status(image));
        cairo_surface_destroy(image);
        return std::nullopt;
    }
    if (cairo_image_surface_get_format(image) != CAIRO_FORMAT_ARGB32) {
        // PNGs without alpha come back as RGB24; copy into ARGB32 so pixel() reads one format.
        int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
        cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(argb);
        cairo_set_source_surface(cr, image, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(image);
        image = argb;
    }
    return Canvas(image);
}

void Canvas::clearToTransparent() {
    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    cairo_reset_clip(cr_);
    // CLEAR is needed because painting a transparent colour with the default operator would change
    // nothing.
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

}  // namespace rolvanes::render

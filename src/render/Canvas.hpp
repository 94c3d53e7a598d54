// A pixel buffer that cairo draws into, reused from frame to frame.
//
// Pixels are cairo's ARGB32: one native-endian 32-bit word per pixel, alpha premultiplied into the
// colour. `pixel()` and PNG files give straight (un-premultiplied) colour, which is what a person
// or a test means by "the colour at (x, y)". The buffer is allocated once per size; `resize` to the
// same size is free, so a host may call it every frame.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <string>

namespace rolvanes::render {

class Canvas {
  public:
    // Both sides at least 1 pixel.
    Canvas(int width, int height);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Reallocates only when the size changes (the content is then cleared). Returns whether it did.
    bool resize(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    int stride() const { return cairo_image_surface_get_stride(surface_); }
    // Premultiplied ARGB32 rows, `stride()` bytes apart. Valid until the next resize; call
    // `flush()` after drawing before reading them.
    const unsigned char* data() const { return cairo_image_surface_get_data(surface_); }
    void flush() { cairo_surface_flush(surface_); }
    // Makes every pixel clear (for a layer drawn over something else), leaving the context's
    // state as it was.
    void clearToTransparent();

    // The drawing context; it lives as long as the buffer, so its state (transform, clip) persists
    // between frames unless the caller resets it.
    cairo_t* cairo() { return cr_; }
    cairo_surface_t* surface() { return surface_; }

    // Straight-alpha colour 0xAARRGGBB at a pixel inside the buffer.
    std::uint32_t pixel(int x, int y) const;

    // Writes the buffer as PNG, atomically. Empty string on success, else a one-line reason.
    std::string writePng(const std::string& path) const;

    // Reads a PNG into a new canvas, or nothing (with the reason in `error`, if given).
    static std::optional<Canvas> readPng(const std::string& path, std::string* error = nullptr);

  private:
    explicit Canvas(cairo_surface_t* adopted);
    void release();

    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

// Straight-alpha 0xAARRGGBB from one premultiplied ARGB32 word.
std::uint32_t unpremultiply(std::uint32_t premultiplied);

}  // namespace rolvanes::render

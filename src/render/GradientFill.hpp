// Gradient fills composited by our own loop instead of cairo's.
//
// cairo on an image surface fills a path with a solid colour quickly, but a gradient over a shape
// that is not an upright rectangle goes through pixman's general path, one pixel at a time: at
// full HD the turning tank's gradient-lit armour alone cost several milliseconds a frame. So the
// coverage of the path is rasterised by cairo as a solid fill into an 8-bit scratch mask (the
// same scan conversion, so the same edges), and the gradient is evaluated and composited over
// the target here: colours from a table kept per gradient, the blend with pixman's own rounding.
// The result matches cairo's within a level or two per channel.
//
// It serves only where it can be exact about what cairo would touch: an ARGB32 image target with
// the OVER operator, no group pushed, and a clip that covers the fill's pixels wholly or not at
// all (the renderer clips to rectangles only, so that is told at the corners of the fill's
// box). Anywhere else `fill` declines and the caller fills with cairo as before.
//
// The scratch mask grows to the largest fill seen and is kept: at most the canvas, or the largest
// picture the raster cache keeps (a quarter of its cap, so a quarter of that again in mask
// bytes). After the first frames a fill allocates nothing.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "runtime/Graphics.hpp"

namespace rolvanes::render {

class GradientFill {
  public:
    GradientFill() = default;
    ~GradientFill();
    GradientFill(const GradientFill&) = delete;
    GradientFill& operator=(const GradientFill&) = delete;

    // Fills the current path of `cr` (even-odd) with `gradient`, compositing over the target,
    // and returns true; or returns false having drawn nothing. `table` is the gradient's colours
    // as `buildTable` makes them. `buildPath` must add the very same path to the context it is
    // given (whose transform it must not change). The path of `cr` is left as it was.
    template <class BuildPath>
    bool fill(cairo_t* cr, const runtime::Gradient& gradient,
              const std::vector<std::uint32_t>& table, BuildPath&& buildPath) {
        cairo_t* mask = begin(cr);
        if (!mask) return false;
        buildPath(mask);
        return finish(cr, gradient, table);
    }

    // The premultiplied colours of `gradient` faded by `alpha` (0..1], evenly spaced from its
    // start to its end, as many as keep neighbours about a level apart (256 to 65536 entries).
    // Reuses the vector's storage; callers keep one per gradient.
    static void buildTable(const runtime::Gradient& gradient, double alpha,
                           std::vector<std::uint32_t>& table);

    // Whether fills are composited here at all (on by default; off leaves every one to cairo,
    // for comparing the two).
    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    // Fills composited here so far.
    std::uint64_t fills() const { return fills_; }

  private:
    cairo_t* begin(cairo_t* cr);
    bool finish(cairo_t* cr, const runtime::Gradient& gradient,
                const std::vector<std::uint32_t>& table);
    bool ensureMask(int width, int height);

    static constexpr int kMinTable = 256;
    static constexpr int kMaxTable = 65536;

    bool enabled_ = true;
    std::uint64_t fills_ = 0;
    cairo_surface_t* maskSurface_ = nullptr;
    cairo_t* maskCr_ = nullptr;
    int x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;  // this fill's device pixels
};

}  // namespace rolvanes::render

// Pictures that hold still, kept as pixels.
//
// Most of a frame at a large window size goes into cairo turning paths into coverage. Much of
// what is on screen (the status bar, its buttons, anything parked) lands on exactly the same
// device pixels frame after frame, so the cache rasterises such a picture once into an image
// surface of its own and from then on composites those pixels. A picture that moves, turns or
// scales by even a fraction of a pixel is painted directly as before: reusing pixels there would
// shift its edges, and the picture must not change.
//
// Matching is by the drawing object on screen, the drawing, the full device transform, the alpha
// and a hash of the drawing's commands, so a picture redrawn in place (Graphics::clear and new
// commands) is rasterised afresh. A picture is rasterised only once it has been drawn the same
// way three frames in a row, so moving pictures cost no surfaces at all.
//
// Bounded: entries unused for a while are dropped (`endFrame`), and past `byteCap()` the least
// recently used surfaces go first. Compositing a layer is the same as painting its fills one by
// one onto the frame (OVER is associative), up to one level of 8-bit rounding.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "runtime/Graphics.hpp"

namespace rolvanes::render {

class GraphicsPainter;

// A rectangle of device pixels, [x0, x1) × [y0, y1).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool operator==(const PixelBox&) const = default;
};

// Where a drawing lands on the device under the context's current transform, widened to whole
// pixels with room for anti-aliasing and hairlines; empty for an empty drawing.
PixelBox deviceBox(cairo_t* cr, const runtime::Drawing& drawing);
PixelBox intersect(const PixelBox& a, const PixelBox& b);

class RasterCache {
  public:
    RasterCache() = default;
    ~RasterCache();
    RasterCache(const RasterCache&) = delete;
    RasterCache& operator=(const RasterCache&) = delete;

    // Draws `drawing` as `painter` would in the context's current state, from cached pixels where
    // it can. `owner` is the display object showing it; `box` the part of the drawing's
    // `deviceBox` that the frame's clip lets through (pixels outside it are never kept).
    void draw(cairo_t* cr, const void* owner, const runtime::Drawing& drawing, double alpha,
              const PixelBox& box, GraphicsPainter& painter);

    // Ages the entries; drops those unused for a while, and surfaces over the byte cap.
    void endFrame();
    // Drops every entry (a new canvas size makes them all useless).
    void clear();

    void setByteCap(std::size_t bytes);
    std::size_t byteCap() const { return byteCap_; }
    std::size_t bytes() const { return bytes_; }
    std::size_t entries() const { return entries_.size(); }
    std::size_t surfaces() const;

  private:
    struct Key {
        const void* owner;
        const runtime::Drawing* drawing;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        double m[6] = {0, 0, 0, 0, 0, 0};
        double alpha = -1;
        std::uint64_t contentHash = 0;
        bool hashKnown = false;
        PixelBox box;
        int sameDraws = 0;   // consecutive draws that matched the one before
        bool valid = false;  // the surface holds this picture as it is now
        cairo_surface_t* surface = nullptr;
        cairo_pattern_t* pattern = nullptr;
        std::uint64_t lastUsed = 0;
    };

    bool rasterise(Entry& e, const runtime::Drawing& drawing, cairo_t* cr,
                   GraphicsPainter& painter);
    void releaseSurface(Entry& e);
    void enforceCap(const Entry* keep);

    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::size_t bytes_ = 0;
    std::size_t byteCap_ = std::size_t{64} << 20;
    std::uint64_t frame_ = 0;
};

// A hash of everything a drawing paints, to tell a picture redrawn in place from the one before.
std::uint64_t drawingHash(const runtime::Drawing& drawing);

}  // namespace rolvanes::render

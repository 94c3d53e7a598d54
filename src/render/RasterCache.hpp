// Pictures that hold still or only slide, kept as pixels.
//
// Most of a frame at a large window size goes into cairo turning paths into coverage. Much of
// what is on screen lands on exactly the same device pixels frame after frame (the status bar,
// its buttons, anything parked), and the largest pictures (the backdrop, the ground) only slide
// as the scene scrolls. The cache rasterises such a picture once into an image surface of its
// own and from then on composites those pixels:
//   - a small picture is kept while it stays exactly in place, clipped to the visible canvas;
//     those frames are the painted ones (compositing a layer equals painting its fills one by
//     one, OVER being associative, up to a level of 8-bit rounding);
//   - a large one (its whole extent at least an eighth of the visible canvas) is kept whole,
//     off-canvas parts and all. At rest it is exactly as painted; while it slides it is shown at
//     the nearest whole device pixel: as crisp as painted, at most half a device pixel from where
//     painting would put it, and pieces that scroll together round alike (no seams). Its opaque
//     part (a backdrop's all, a ground tile's earth) is composited as a copy, not blended, and
//     its clear margins not at all: the same pixels, a fraction of the time at full HD.
// A picture that turns or scales, or a small one that moves at all, is painted directly, or
// comes from the TurnCache (pixels per drawing and step of its turn) where it is small.
//
// Matching is by the display object, the drawing, the transform's linear part, the alpha and a
// hash of the drawing's commands, so a picture redrawn in place (Graphics::clear and new
// commands) is rasterised afresh. A picture is rasterised only once it has been drawn the same
// way three frames in a row, so pictures that keep changing cost no surfaces.
//
// Bounded: entries unused for a while are dropped (`endFrame`), and past `byteCap()` the least
// recently used surfaces go first; a large picture over a quarter of the cap is never kept.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "render/TurnCache.hpp"
#include "runtime/Graphics.hpp"

namespace rolvanes::render {

class GraphicsPainter;

// A rectangle of device pixels, [x0, x1) × [y0, y1).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool operator==(const PixelBox&) const = default;
};

// The frame's background colour, owed until something is drawn that does not cover the whole
// frame with opaque pixels of its own: a backdrop copied over all of it makes the clear needless.
struct FrameClear {
    bool pending = false;
    int colour = 0;  // 0xRRGGBB
    // Paints the whole target with the colour now, if still owed; leaves the context as it was.
    void settle(cairo_t* cr);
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
    // it can. `owner` is the display object showing it; `whole` the drawing's `deviceBox`,
    // `visible` the device pixels that the frame's clip lets through. `clear` is settled before
    // anything is drawn, unless what is drawn is an opaque copy over all of `visible` (which then
    // must be the whole target).
    void draw(cairo_t* cr, const void* owner, const runtime::Drawing& drawing, double alpha,
              const PixelBox& whole, const PixelBox& visible, GraphicsPainter& painter,
              FrameClear& clear);

    // Ages the entries; drops those unused for a while, and surfaces over the byte cap.
    void endFrame();
    // Drops every entry (a new canvas size makes them all useless).
    void clear();

    void setByteCap(std::size_t bytes);
    std::size_t byteCap() const { return byteCap_; }
    std::size_t bytes() const { return bytes_; }
    std::size_t entries() const { return entries_.size(); }
    std::size_t surfaces() const;
    // Kept surfaces with an opaque part, composited as plain copies there.
    std::size_t opaqueSurfaces() const;
    // Pictures rasterised into the cache so far (a steady scene stops adding to it).
    std::uint64_t rasterisations() const { return rasterisations_; }
    // The small moving pictures' pixels.
    TurnCache& turned() { return turned_; }
    const TurnCache& turned() const { return turned_; }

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
        PixelBox seen;   // the visible part, last drawn
        PixelBox whole;  // the whole device box, last drawn
        bool large = false;
        PixelBox rasterBox;  // where the surface's pixels were rasterised, and the translation
        double rasterX = 0, rasterY = 0;  // then
        int stillDraws = 0;               // consecutive draws at exactly the same place
        bool wholePixel = false;          // rasterised as if at the nearest whole pixel
        int sameDraws = 0;                // consecutive draws that matched the one before
        bool valid = false;               // the surface holds this picture as it is now
        cairo_surface_t* surface = nullptr;
        cairo_pattern_t* pattern = nullptr;
        PixelBox inkBox;  // the surface pixels that are not wholly clear
        // For a large picture with an opaque part (a backdrop, the earth of a ground tile): a
        // box of surface pixels inside it, and a colour-only view of the same bytes that
        // composites that box as a copy rather than a blend.
        PixelBox opaqueBox;
        cairo_surface_t* opaqueView = nullptr;
        cairo_pattern_t* opaquePattern = nullptr;
        std::uint64_t lastUsed = 0;
    };

    bool rasterise(Entry& e, const runtime::Drawing& drawing, const PixelBox& box, bool wholePixel,
                   cairo_t* cr, GraphicsPainter& painter);
    static std::size_t surfaceBytes(const PixelBox& box);
    static PixelBox opaqueInterior(cairo_surface_t* s);
    static PixelBox inkBox(cairo_surface_t* s);
    static bool makePatterns(Entry& e, bool findOpaque);
    static void releasePatterns(Entry& e);
    void releaseSurface(Entry& e);
    void enforceCap(const Entry* keep);
    bool evictable(const Entry& e, const Entry* keep) const;

    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::size_t bytes_ = 0;
    std::size_t byteCap_ = std::size_t{160} << 20;
    std::uint64_t frame_ = 0;
    std::uint64_t rasterisations_ = 0;
    TurnCache turned_;
};

// A hash of everything a drawing paints, to tell a picture redrawn in place from the one before.
std::uint64_t drawingHash(const runtime::Drawing& drawing);

}  // namespace rolvanes::render

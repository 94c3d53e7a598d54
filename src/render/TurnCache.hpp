// Small pictures that turn or move, kept as pixels per drawing and angle.
//
// The RasterCache keeps pictures that hold still or slide whole; a small one that moves or turns
// (a tank's hull, turret and wheels, a spinning star) it paints afresh every picture, and at a
// large window that painting is most of a picture's cost. This cache rasterises such a picture at
// the nearest step of its transform's linear part (turn, scale, mirroring, and the stretch of a
// window not in the stage's proportions), once, and from then on composites those pixels at the
// picture's exact position (between pixels by bilinear filtering).
//
// The steps are chosen per picture so that no point of it lands more than a quarter of a device
// pixel from where exact painting would put it: each entry of the linear part is rounded to
// 1/q with q = 2√2 times the picture's radius in its own units (a power of two): a wheel turns in
// steps of about 2°, a hull in finer ones. An alpha below 1 (where painting fill by fill differs
// from compositing the layer) is left to painting. A picture is rasterised at the second sighting
// of its key (a short ring of recent keys, which costs no allocation), so a turn that never comes
// back to an angle costs no surfaces.
//
// Bounded: at most `byteCap()` bytes of surfaces; past it the least recently used go first.
// Entries unused for a while are dropped (`endFrame`).
#pragma once

#include <cairo.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "runtime/Graphics.hpp"

namespace rolvanes::render {

class GraphicsPainter;

class TurnCache {
  public:
    TurnCache() = default;
    ~TurnCache();
    TurnCache(const TurnCache&) = delete;
    TurnCache& operator=(const TurnCache&) = delete;

    // Draws `drawing` under the context's current transform from the cache; false when this
    // picture is not one for it (the caller paints it). Only for alpha 1.
    bool draw(cairo_t* cr, const runtime::Drawing& drawing, GraphicsPainter& painter);

    void endFrame();
    void clear();
    void setByteCap(std::size_t bytes) { byteCap_ = bytes; }
    std::size_t byteCap() const { return byteCap_; }
    std::size_t bytes() const { return bytes_; }
    std::size_t surfaces() const { return entries_.size(); }
    std::uint64_t rasterisations() const { return rasterisations_; }

  private:
    struct Key {
        const runtime::Drawing* drawing;
        std::uint64_t contentHash;
        int qLog;                            // the entries' step is 2^-qLog
        std::array<std::int32_t, 4> linear;  // xx, yx, xy, yy in those steps
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        cairo_surface_t* surface = nullptr;
        double originX = 0, originY = 0;  // of the surface's pixel (0, 0), from the translation
        std::size_t bytes = 0;
        std::uint64_t lastUsed = 0;
    };

    bool rasterise(Entry& e, const Key& key, const runtime::Drawing& drawing, cairo_t* cr,
                   GraphicsPainter& painter);
    void evictFor(std::size_t need);

    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::array<std::size_t, 64> recent_{};  // hashes of keys seen once
    std::size_t recentNext_ = 0;
    std::size_t bytes_ = 0;
    std::size_t byteCap_ = std::size_t{48} << 20;
    std::uint64_t frame_ = 0;
    std::uint64_t rasterisations_ = 0;
};

}  // namespace rolvanes::render

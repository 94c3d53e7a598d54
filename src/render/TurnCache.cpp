/*
 * Serves small drawings from pixels rasterised under a rounded copy of the current transform.
 * `draw` builds a key from the drawing, its content hash and the rounded linear part, and looks it
 * up; a key met for the second time is rasterised through the painter, and the result is
 * composited at the unrounded position. A false return has put nothing on the caller's context.
 * The map owns the surfaces, so each path that removes an entry also destroys its surface and
 * lowers `bytes_`.
 */
#include "render/TurnCache.hpp"

#include <algorithm>
#include <cmath>

#include "render/GraphicsPainter.hpp"
#include "render/RasterCache.hpp"

namespace rolvanes::render {

namespace {

// Room around the drawing's bounds for anti-aliasing and hairlines, as the RasterCache keeps.
constexpr double kPad = 2.0;
// Entries unused for this many pictures are dropped.
constexpr std::uint64_t kForgetAfter = 240;
// Beyond this many device pixels a side a picture is not small: the RasterCache's business, or
// painting's.
constexpr double kMaxSide = 512;

}  // namespace

TurnCache::~TurnCache() {
    clear();
}

// Also used alone for the ring of recent keys. A collision there only gets a picture rasterised
// one sighting early; in the map, key equality still tells the two apart.
std::size_t TurnCache::KeyHash::operator()(const Key& k) const {
    std::uint64_t h = reinterpret_cast<std::uintptr_t>(k.drawing) * 0x9e3779b97f4a7c15ull;
    std::uint64_t parts[6] = {k.contentHash, static_cast<std::uint64_t>(k.qLog)};
    for (int i = 0; i < 4; ++i) parts[2 + i] = static_cast<std::uint64_t>(k.linear[i]);
    for (std::uint64_t v : parts) h = (h ^ v) * 0x100000001b3ull + (h >> 29);
    return static_cast<std::size_t>(h);
}

void TurnCache::clear() {
    for (auto& [key, e] : entries_) cairo_surface_destroy(e.surface);
    entries_.clear();
    bytes_ = 0;
}

// The sweep runs on every 32nd call, so an unused entry goes 241 to 272 calls after its last use.
void TurnCache::endFrame() {
    ++frame_;
    if (frame_ % 32 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kForgetAfter) {
            bytes_ -= it->second.bytes;
            cairo_surface_destroy(it->second.surface);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

bool TurnCache::draw(cairo_t* cr, const runtime::Drawing& drawing, GraphicsPainter& painter) {
    runtime::Rectangle b = drawing.bounds();
    if (drawing.empty() || b.isEmpty()) return false;
    cairo_matrix_t cm;
    cairo_get_matrix(cr, &cm);
    // The picture's radius in its own units and on the device, around its origin.
    double local = 0, device = 0;
    for (double x : {b.x, b.x + b.width})
        for (double y : {b.y, b.y + b.height}) {
            local = std::max(local, std::hypot(x, y));
            device = std::max(device, std::hypot(cm.xx * x + cm.xy * y, cm.yx * x + cm.yy * y));
        }
    // A corner more than 256 pixels from the origin is refused, as is a picture that stays within
    // one pixel of it.
    if (device < 1 || 2 * device > kMaxSide || !std::isfinite(device)) return false;
    // Steps of 1/q in each entry of the linear part move a point at most |x|/2q + |y|/2q, under
    // √2·local/2q: a quarter of a pixel for q = 2√2·local, rounded up to a power of two.
    const int qLog = std::max(0, static_cast<int>(std::ceil(std::log2(2.83 * local))));
    // For a radius of 20 units, 2.83 × 20 = 56.6 rounds up to 64, so qLog is 6. The limit of 20
    // turns away radii above about 370,000 units.
    if (qLog > 20) return false;
    const double q = std::ldexp(1.0, qLog);
    // The translation is left out, so a picture that only slides keeps its key. A turn of 30° at
    // scale 1 with q = 64 gives 55, 32, -32, 55.
    Key key{&drawing,
            drawingHash(drawing),
            qLog,
            {static_cast<std::int32_t>(std::lround(cm.xx * q)),
             static_cast<std::int32_t>(std::lround(cm.yx * q)),
             static_cast<std::int32_t>(std::lround(cm.xy * q)),
             static_cast<std::int32_t>(std::lround(cm.yy * q))}};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        // Seen once before (lately)? Only then is it worth its pixels.
        std::size_t h = KeyHash{}(key);
        // A hash is overwritten after 64 further first sightings, and that key then counts as new
        // again.
        auto seen = std::find(recent_.begin(), recent_.end(), h);
        if (seen == recent_.end()) {
            recent_[recentNext_++ % recent_.size()] = h;
            return false;
        }
        *seen = 0;
        Entry e;
        // The entry joins the map only after rasterising, which may evict others to make room and
        // so cannot evict this one.
        if (!rasterise(e, key, drawing, cr, painter)) return false;
        it = entries_.emplace(key, e).first;
    }
    Entry& e = it->second;
    e.lastUsed = frame_;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    // Under the identity matrix one surface pixel is one device pixel. With the translation at
    // 100.3 and originX -12, the surface starts at 88.3, and the filter handles the fraction.
    cairo_set_source_surface(cr, e.surface, cm.x0 + e.originX, cm.y0 + e.originY);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint(cr);
    cairo_restore(cr);
    return true;
}

bool TurnCache::rasterise(Entry& e, const Key& key, const runtime::Drawing& drawing, cairo_t* cr,
                          GraphicsPainter& painter) {
    const double q = std::ldexp(1.0, key.qLog);
    cairo_matrix_t m;
    // Built from the key, not from the context's matrix, so the pixels suit every transform that
    // rounds to this key.
    cairo_matrix_init(&m, key.linear[0] / q, key.linear[1] / q, key.linear[2] / q,
                      key.linear[3] / q, 0, 0);
    runtime::Rectangle b = drawing.bounds();
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (double x : {b.x, b.x + b.width})
        for (double y : {b.y, b.y + b.height}) {
            double px = x, py = y;
            cairo_matrix_transform_point(&m, &px, &py);
            x0 = std::min(x0, px), x1 = std::max(x1, px);
            y0 = std::min(y0, py), y1 = std::max(y1, py);
        }
    // Bounds from -10.4 to 10.4 start at floor(-12.4) = -13 and end at ceil(12.4) = 13, a width of
    // 26.
    x0 = std::floor(x0 - kPad), y0 = std::floor(y0 - kPad);
    const int w = static_cast<int>(std::ceil(x1 + kPad) - x0);
    const int h = static_cast<int>(std::ceil(y1 + kPad) - y0);
    if (w <= 0 || h <= 0) return false;
    const std::size_t need = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    // No single picture may take more than an eighth of the cap, 6 MiB at the default, so one
    // cannot push out nearly everything else.
    if (need > byteCap_ / 8) return false;
    evictFor(need);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_t* layer = cairo_create(surface);
    cairo_set_antialias(layer, cairo_get_antialias(cr));
    m.x0 = -x0;
    m.y0 = -y0;
    cairo_set_matrix(layer, &m);
    painter.paint(layer, drawing, 1.0);
    cairo_destroy(layer);
    cairo_surface_flush(surface);
    e.surface = surface;
    e.originX = x0;
    e.originY = y0;
    e.bytes = need;
    e.lastUsed = frame_;
    bytes_ += need;
    ++rasterisations_;
    return true;
}

// Called only before a new surface is made, so a lowered cap takes effect at the next
// rasterisation.
void TurnCache::evictFor(std::size_t need) {
    while (!entries_.empty() && bytes_ + need > byteCap_) {
        auto oldest = entries_.begin();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->second.lastUsed < oldest->second.lastUsed) oldest = it;
        bytes_ -= oldest->second.bytes;
        cairo_surface_destroy(oldest->second.surface);
        entries_.erase(oldest);
    }
}

}  // namespace rolvanes::render

#include "render/RasterCache.hpp"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "render/GraphicsPainter.hpp"

namespace rolvanes::render {

namespace {

// Entries unused for this many frames are dropped, as the painter's gradients are: a screen that
// comes back soon keeps its pixels, a finished level does not linger.
constexpr std::uint64_t kKeepFrames = 90;

// Anti-aliasing reaches one pixel past the geometry; hairlines, half a pixel either side of it.
constexpr double kPadPixels = 2.0;

// A picture whose whole extent is at least this share of the visible frame counts as large.
constexpr double kLargeShare = 8.0;  // i.e. an eighth

struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    // A word at a time: a drawing of a thousand commands is hashed every frame it holds still.
    void bytes(std::uint64_t v) {
        h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h *= 1099511628211ull;
    }
    void num(double v) { bytes(std::bit_cast<std::uint64_t>(v)); }
    void num(int v) { bytes(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
};

}  // namespace

void FrameClear::settle(cairo_t* cr) {
    if (!pending) return;
    pending = false;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_reset_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, ((colour >> 16) & 0xff) / 255.0, ((colour >> 8) & 0xff) / 255.0,
                         (colour & 0xff) / 255.0);
    cairo_paint(cr);
    cairo_restore(cr);
}

PixelBox intersect(const PixelBox& a, const PixelBox& b) {
    PixelBox r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1),
               std::min(a.y1, b.y1)};
    if (r.empty()) return PixelBox{};
    return r;
}

std::uint64_t drawingHash(const runtime::Drawing& drawing) {
    Fnv f;
    for (const auto& c : drawing.commands()) {
        f.num(static_cast<int>(c.op));
        for (double v : c.v) f.num(v);
        f.num(c.colour);
        f.num(c.alpha);
        f.num(c.gradient);
    }
    for (const auto& g : drawing.gradients()) {
        f.num(static_cast<int>(g.kind));
        for (const auto& s : g.stops) {
            f.num(s.offset);
            f.num(s.colour);
            f.num(s.alpha);
        }
        f.num(g.from.x), f.num(g.from.y), f.num(g.to.x), f.num(g.to.y);
        f.num(g.centre.x), f.num(g.centre.y), f.num(g.focus.x), f.num(g.focus.y);
        f.num(g.radius);
    }
    return f.h;
}

PixelBox deviceBox(cairo_t* cr, const runtime::Drawing& drawing) {
    runtime::Rectangle b = drawing.bounds();
    // A zero-area box still paints (a level line), so only an empty drawing has no pixels.
    if (drawing.empty()) return PixelBox{};
    double xs[4] = {b.x, b.x + b.width, b.x, b.x + b.width};
    double ys[4] = {b.y, b.y, b.y + b.height, b.y + b.height};
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (int i = 0; i < 4; ++i) {
        cairo_user_to_device(cr, &xs[i], &ys[i]);
        x0 = std::min(x0, xs[i]), x1 = std::max(x1, xs[i]);
        y0 = std::min(y0, ys[i]), y1 = std::max(y1, ys[i]);
    }
    if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1)))
        return PixelBox{};
    // Far-off pictures must not overflow an int; nothing beyond this is ever on a canvas.
    static constexpr double kFar = 1 << 24;
    auto clampPx = [](double v) { return static_cast<int>(std::clamp(v, -kFar, kFar)); };
    return PixelBox{clampPx(std::floor(x0 - kPadPixels)), clampPx(std::floor(y0 - kPadPixels)),
                    clampPx(std::ceil(x1 + kPadPixels)), clampPx(std::ceil(y1 + kPadPixels))};
}

std::size_t RasterCache::KeyHash::operator()(const Key& k) const {
    std::size_t a = std::hash<const void*>{}(k.owner);
    std::size_t b = std::hash<const void*>{}(k.drawing);
    return a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
}

RasterCache::~RasterCache() {
    clear();
}

void RasterCache::clear() {
    turned_.clear();
    for (auto& [key, e] : entries_) releaseSurface(e);
    entries_.clear();
    assert(bytes_ == 0 && "raster cache: surface bytes left after every entry was released");
}

void RasterCache::setByteCap(std::size_t bytes) {
    byteCap_ = bytes;
    enforceCap(nullptr);
}

std::size_t RasterCache::surfaces() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const auto& kv) { return kv.second.surface; }));
}

std::size_t RasterCache::opaqueSurfaces() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const auto& kv) { return kv.second.opaquePattern; }));
}

void RasterCache::releaseSurface(Entry& e) {
    releasePatterns(e);
    if (e.surface) {
        bytes_ -= static_cast<std::size_t>(cairo_image_surface_get_stride(e.surface)) *
                  static_cast<std::size_t>(cairo_image_surface_get_height(e.surface));
        cairo_surface_destroy(e.surface);
    }
    e.surface = nullptr;
    e.valid = false;
}

bool RasterCache::evictable(const Entry& e, const Entry* keep) const {
    // During a frame, what that frame already drew stays: evicting it would only have it
    // rasterised again next frame, and again, for ever.
    return e.surface && &e != keep && (!keep || e.lastUsed < frame_);
}

void RasterCache::enforceCap(const Entry* keep) {
    while (bytes_ > byteCap_) {
        Entry* oldest = nullptr;
        for (auto& [key, e] : entries_) {
            if (evictable(e, keep) && (!oldest || e.lastUsed < oldest->lastUsed)) oldest = &e;
        }
        if (!oldest) break;
        releaseSurface(*oldest);
    }
}

void RasterCache::endFrame() {
    ++frame_;
    turned_.endFrame();
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            releaseSurface(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

bool RasterCache::rasterise(Entry& e, const runtime::Drawing& drawing, const PixelBox& box,
                            bool wholePixel, cairo_t* cr, GraphicsPainter& painter) {
    const int w = box.x1 - box.x0, h = box.y1 - box.y0;
    const std::size_t need = surfaceBytes(box);
    if (need > byteCap_) return false;  // bigger than the whole cache: not worth keeping
    std::size_t freeable = 0, own = 0;
    for (const auto& [key, other] : entries_) {
        if (&other == &e && other.surface) own = surfaceBytes(other.rasterBox);
        if (evictable(other, &e)) freeable += surfaceBytes(other.rasterBox);
    }
    // No room without evicting pictures of this very frame: this one is painted instead.
    if (bytes_ - own + need > byteCap_ + freeable) return false;

    if (e.surface && (cairo_image_surface_get_width(e.surface) != w ||
                      cairo_image_surface_get_height(e.surface) != h))
        releaseSurface(e);
    if (!e.surface) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            return false;
        }
        e.surface = s;
        bytes_ += need;
    }
    e.rasterBox = box;
    ++rasterisations_;
    // A sliding picture is rasterised as if at the nearest whole pixel, so that pieces scrolling
    // together (the ground's tiles) all round the same way and never open a seam between them.
    e.wholePixel = wholePixel;
    e.rasterX = wholePixel ? std::round(e.m[4]) : e.m[4];
    e.rasterY = wholePixel ? std::round(e.m[5]) : e.m[5];

    cairo_t* layer = cairo_create(e.surface);
    cairo_set_operator(layer, CAIRO_OPERATOR_CLEAR);
    cairo_paint(layer);
    cairo_set_operator(layer, CAIRO_OPERATOR_OVER);
    cairo_set_antialias(layer, cairo_get_antialias(cr));
    // Whole-pixel shift only, so every edge falls on the layer's pixels as it would on the frame's.
    cairo_matrix_t m;
    cairo_matrix_init(&m, e.m[0], e.m[1], e.m[2], e.m[3], e.rasterX - box.x0, e.rasterY - box.y0);
    cairo_set_matrix(layer, &m);
    painter.paint(layer, drawing, e.alpha);
    bool ok = cairo_status(layer) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(layer);
    cairo_surface_flush(e.surface);
    if (!ok) {
        releaseSurface(e);
        return false;
    }
    if (!makePatterns(e, e.large)) {
        releaseSurface(e);
        return false;
    }
    // The new surface may be what pushed the cache over its cap: others go first.
    enforceCap(&e);
    e.valid = true;
    return true;
}

PixelBox RasterCache::opaqueInterior(cairo_surface_t* s) {
    // A backdrop is opaque but for the anti-aliased rim and the padding round it; a ground tile,
    // below its surface line. Take the longest opaque run down the middle column, each of its
    // rows' opaque run across that column, and of the boxes that reach the run's bottom (or its
    // top) the largest.
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    if (w == 0 || h == 0) return PixelBox{};
    const auto opaqueAt = [&](int x, int y) {
        std::uint32_t p;
        std::memcpy(&p, data + std::ptrdiff_t{y} * stride + 4 * x, sizeof p);
        return (p >> 24) == 0xff;
    };
    const int cx = w / 2;
    int ya = 0, yb = 0;
    for (int y = 0; y < h;) {
        if (!opaqueAt(cx, y)) {
            ++y;
            continue;
        }
        int end = y;
        while (end < h && opaqueAt(cx, end)) ++end;
        if (end - y > yb - ya) ya = y, yb = end;
        y = end;
    }
    if (yb == ya) return PixelBox{};
    std::vector<int> left(static_cast<std::size_t>(yb - ya)), right(left.size());
    for (int y = ya; y < yb; ++y) {
        int l = cx, r = cx + 1;
        while (l > 0 && opaqueAt(l - 1, y)) --l;
        while (r < w && opaqueAt(r, y)) ++r;
        left[static_cast<std::size_t>(y - ya)] = l, right[static_cast<std::size_t>(y - ya)] = r;
    }
    PixelBox best;
    const auto consider = [&](int x0, int y0, int x1, int y1) {
        const auto area = [](const PixelBox& b) {
            return static_cast<double>(b.x1 - b.x0) * static_cast<double>(b.y1 - b.y0);
        };
        PixelBox b{x0, y0, x1, y1};
        if (!b.empty() && (best.empty() || area(b) > area(best))) best = b;
    };
    for (int top = yb - 1, l = 0, r = w; top >= ya; --top) {
        l = std::max(l, left[static_cast<std::size_t>(top - ya)]);
        r = std::min(r, right[static_cast<std::size_t>(top - ya)]);
        consider(l, top, r, yb);
    }
    for (int bottom = ya + 1, l = 0, r = w; bottom <= yb; ++bottom) {
        l = std::max(l, left[static_cast<std::size_t>(bottom - 1 - ya)]);
        r = std::min(r, right[static_cast<std::size_t>(bottom - 1 - ya)]);
        consider(l, ya, r, bottom);
    }
    return best;
}

PixelBox RasterCache::inkBox(cairo_surface_t* s) {
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    PixelBox b{w, h, 0, 0};
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t{y} * stride);
        int first = 0, last = w;
        while (first < w && !row[first]) ++first;  // premultiplied: no alpha, no colour
        if (first == w) continue;
        while (!row[last - 1]) --last;
        b.x0 = std::min(b.x0, first), b.x1 = std::max(b.x1, last);
        b.y0 = std::min(b.y0, y), b.y1 = y + 1;
    }
    return b.empty() ? PixelBox{} : b;
}

bool RasterCache::makePatterns(Entry& e, bool findOpaque) {
    releasePatterns(e);
    e.inkBox = inkBox(e.surface);
    e.pattern = cairo_pattern_create_for_surface(e.surface);
    cairo_pattern_set_filter(e.pattern, CAIRO_FILTER_NEAREST);
    if (cairo_pattern_status(e.pattern) != CAIRO_STATUS_SUCCESS) return false;
    e.opaqueBox = findOpaque ? opaqueInterior(e.surface) : PixelBox{};
    if (e.opaqueBox.empty()) return true;
    // The same bytes read as colour only: cairo and pixman then know there is nothing behind to
    // blend with, and compositing is a copy. The view lives no longer than the surface.
    e.opaqueView = cairo_image_surface_create_for_data(
        cairo_image_surface_get_data(e.surface), CAIRO_FORMAT_RGB24,
        cairo_image_surface_get_width(e.surface), cairo_image_surface_get_height(e.surface),
        cairo_image_surface_get_stride(e.surface));
    e.opaquePattern = cairo_pattern_create_for_surface(e.opaqueView);
    cairo_pattern_set_filter(e.opaquePattern, CAIRO_FILTER_NEAREST);
    if (cairo_pattern_status(e.opaquePattern) != CAIRO_STATUS_SUCCESS) {
        // Blending serves as well, only slower.
        cairo_pattern_destroy(e.opaquePattern);
        cairo_surface_destroy(e.opaqueView);
        e.opaquePattern = nullptr;
        e.opaqueView = nullptr;
        e.opaqueBox = PixelBox{};
    }
    return true;
}

void RasterCache::releasePatterns(Entry& e) {
    if (e.pattern) cairo_pattern_destroy(e.pattern);
    if (e.opaquePattern) cairo_pattern_destroy(e.opaquePattern);
    if (e.opaqueView) cairo_surface_destroy(e.opaqueView);
    e.pattern = e.opaquePattern = nullptr;
    e.opaqueView = nullptr;
    e.opaqueBox = PixelBox{};
}

std::size_t RasterCache::surfaceBytes(const PixelBox& box) {
    return static_cast<std::size_t>(
               cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, box.x1 - box.x0)) *
           static_cast<std::size_t>(box.y1 - box.y0);
}

void RasterCache::draw(cairo_t* cr, const void* owner, const runtime::Drawing& drawing,
                       double alpha, const PixelBox& whole, const PixelBox& visible,
                       GraphicsPainter& painter, FrameClear& clear) {
    const PixelBox box = intersect(whole, visible);
    cairo_matrix_t cm;
    cairo_get_matrix(cr, &cm);
    const double m[6] = {cm.xx, cm.yx, cm.xy, cm.yy, cm.x0, cm.y0};

    auto [it, fresh] = entries_.try_emplace(Key{owner, &drawing});
    Entry& e = it->second;
    e.lastUsed = frame_;
    const auto area = [](const PixelBox& b) {
        return static_cast<double>(b.x1 - b.x0) * static_cast<double>(b.y1 - b.y0);
    };
    // A backdrop or a piece of ground covers much of the frame and only ever slides; it is kept
    // whole, off-canvas parts and all, so that it can slide into view from the cache.
    const bool large = !whole.empty() && area(whole) * kLargeShare >= area(visible) &&
                       surfaceBytes(whole) <= byteCap_ / 4;
    const bool sameShape = !fresh && std::equal(m, m + 4, e.m) && e.alpha == alpha;
    const bool sameSpot = sameShape && m[4] == e.m[4] && m[5] == e.m[5] && e.seen == box;
    // Rounded out to whole pixels, the same picture's box may gain or lose a pixel as it slides.
    const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
    const bool slid = sameShape && !sameSpot && large && e.large &&
                      near(whole.x1 - whole.x0, e.whole.x1 - e.whole.x0) &&
                      near(whole.y1 - whole.y0, e.whole.y1 - e.whole.y0);
    if (sameSpot || slid) {
        // Hashed only once the picture holds its shape: a turning one pays nothing here.
        const std::uint64_t hash = drawingHash(drawing);
        if (e.hashKnown && hash == e.contentHash) {
            ++e.sameDraws;
        } else {
            e.contentHash = hash;
            e.hashKnown = true;
            e.sameDraws = 0;
            e.valid = false;
        }
    } else {
        std::copy(m, m + 4, e.m);
        e.alpha = alpha;
        e.hashKnown = false;
        e.sameDraws = 0;
        e.valid = false;
    }
    e.stillDraws = sameSpot ? e.stillDraws + 1 : 0;
    e.m[4] = m[4];
    e.m[5] = m[5];
    e.seen = box;
    e.whole = whole;
    if (e.large != large) e.valid = false;
    e.large = large;

    // A large picture at rest is kept exactly as painted; once it moves, as if at whole pixels.
    // Each change between the two costs one rasterisation into the same surface.
    const bool atRest = e.stillDraws >= 2;
    if (e.valid && large) {
        const bool placedExactly = m[4] == e.rasterX && m[5] == e.rasterY;
        if (e.wholePixel ? atRest && !placedExactly : !placedExactly) e.valid = false;
    }
    if (!e.valid && e.sameDraws >= 1 && !box.empty())
        rasterise(e, drawing, large ? whole : box, large && !atRest, cr, painter);
    if (!e.valid) {
        clear.settle(cr);
        // A small picture on the move (turning, or sliding between pixels) may come from the
        // turned pictures' pixels instead.
        if (!sameSpot && !large && alpha >= 1.0 && turned_.draw(cr, drawing, painter)) return;
        painter.paint(cr, drawing, alpha);
        return;
    }
    // Pixels rasterised at one place and shown at another go to the nearest whole pixel: they
    // stay as crisp as painted ones and composite at copying speed, at most half a pixel from
    // where painting would put them (resampling between pixels would blur every edge and cost
    // as much as painting). Only large sliding pictures are ever shown away from their place.
    const double dx = std::round(m[4] - e.rasterX), dy = std::round(m[5] - e.rasterY);
    const int ox = e.rasterBox.x0 + static_cast<int>(dx),
              oy = e.rasterBox.y0 + static_cast<int>(dy);
    const auto shifted = [ox, oy](const PixelBox& b) {
        return PixelBox{b.x0 + ox, b.y0 + oy, b.x1 + ox, b.y1 + oy};
    };
    // Where every pixel that can show is opaque, the colour-only view composites as a copy.
    const PixelBox opaque = shifted(e.opaqueBox);
    cairo_pattern_t* source =
        e.opaquePattern && intersect(opaque, visible) == visible ? e.opaquePattern : e.pattern;
    cairo_matrix_t pm;
    cairo_matrix_init_translate(&pm, -ox, -oy);
    cairo_pattern_set_matrix(source, &pm);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    if (source == e.opaquePattern) {
        cairo_set_source(cr, source);
        cairo_paint(cr);
        clear.pending = false;  // every pixel that can show is now the backdrop's
        cairo_restore(cr);
        return;
    }
    clear.settle(cr);
    // Only the pixels with something on them (a ground tile is mostly sky: blending nothing over
    // the frame costs as much as blending something), and of those the opaque box by copying.
    const PixelBox ink = intersect(shifted(e.inkBox), visible);
    const PixelBox solid = e.opaquePattern ? intersect(opaque, ink) : PixelBox{};
    const auto rect = [cr](int x0, int y0, int x1, int y1) {
        if (x1 > x0 && y1 > y0) cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    };
    if (!solid.empty()) {
        cairo_pattern_set_matrix(e.opaquePattern, &pm);
        cairo_set_source(cr, e.opaquePattern);
        rect(solid.x0, solid.y0, solid.x1, solid.y1);
        cairo_fill(cr);
        cairo_set_source(cr, e.pattern);
        rect(ink.x0, ink.y0, ink.x1, solid.y0);      // above
        rect(ink.x0, solid.y0, solid.x0, solid.y1);  // left
        rect(solid.x1, solid.y0, ink.x1, solid.y1);  // right
        rect(ink.x0, solid.y1, ink.x1, ink.y1);      // below
    } else {
        cairo_set_source(cr, e.pattern);
        rect(ink.x0, ink.y0, ink.x1, ink.y1);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace rolvanes::render

#include "render/GradientFill.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rolvanes::render {

namespace {

constexpr std::uint32_t kRedBlue = 0x00ff00ff;

// x · a / 255 on each byte, rounded as pixman rounds (its UN8x4_MUL_UN8).
inline std::uint32_t mulBytes(std::uint32_t x, std::uint32_t a) {
    std::uint32_t rb = (x & kRedBlue) * a + 0x00800080;
    rb = ((rb + ((rb >> 8) & kRedBlue)) >> 8) & kRedBlue;
    std::uint32_t ag = ((x >> 8) & kRedBlue) * a + 0x00800080;
    ag = (ag + ((ag >> 8) & kRedBlue)) & ~kRedBlue;
    return rb | ag;
}

// x + y on each byte, saturating (its UN8x4_ADD_UN8x4).
inline std::uint32_t addBytes(std::uint32_t x, std::uint32_t y) {
    auto add = [](std::uint32_t a, std::uint32_t b) {
        std::uint32_t t = a + b;
        t |= 0x01000100 - ((t >> 8) & kRedBlue);
        return t & kRedBlue;
    };
    return add(x & kRedBlue, y & kRedBlue) | (add((x >> 8) & kRedBlue, (y >> 8) & kRedBlue) << 8);
}

// Source over destination through an 8-bit coverage, premultiplied throughout.
inline void blend(std::uint32_t& d, std::uint32_t colour, std::uint32_t coverage) {
    if (coverage == 255 && colour >= 0xff000000u) {
        d = colour;  // the inside of an opaque fill, most of its pixels
        return;
    }
    std::uint32_t s = coverage == 255 ? colour : mulBytes(colour, coverage);
    if (s == 0) return;
    d = addBytes(s, mulBytes(d, 255 - (s >> 24)));
}

// The first x in [x, end) with any coverage, eight mask bytes at a time across empty stretches.
inline int nextCovered(const unsigned char* m, int x, int end) {
    while (x + 8 <= end) {
        std::uint64_t eight;
        std::memcpy(&eight, m + x, sizeof eight);
        if (eight) break;
        x += 8;
    }
    while (x < end && !m[x]) ++x;
    return x;
}

}  // namespace

GradientFill::~GradientFill() {
    if (maskCr_) cairo_destroy(maskCr_);
    if (maskSurface_) cairo_surface_destroy(maskSurface_);
}

bool GradientFill::ensureMask(int width, int height) {
    if (maskSurface_ && cairo_image_surface_get_width(maskSurface_) >= width &&
        cairo_image_surface_get_height(maskSurface_) >= height && maskCr_ &&
        cairo_status(maskCr_) == CAIRO_STATUS_SUCCESS)
        return true;
    int w = width, h = height;
    if (maskSurface_) {
        w = std::max(w, cairo_image_surface_get_width(maskSurface_));
        h = std::max(h, cairo_image_surface_get_height(maskSurface_));
    }
    if (maskCr_) cairo_destroy(maskCr_);
    if (maskSurface_) cairo_surface_destroy(maskSurface_);
    maskCr_ = nullptr;
    maskSurface_ = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    if (cairo_surface_status(maskSurface_) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(maskSurface_);
        maskSurface_ = nullptr;
        return false;
    }
    maskCr_ = cairo_create(maskSurface_);
    cairo_set_source_rgba(maskCr_, 0, 0, 0, 1);
    return cairo_status(maskCr_) == CAIRO_STATUS_SUCCESS;
}

cairo_t* GradientFill::begin(cairo_t* cr) {
    if (!enabled_ || cairo_status(cr) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_surface_t* target = cairo_get_target(cr);
    if (cairo_get_group_target(cr) != target ||
        cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32 ||
        cairo_get_operator(cr) != CAIRO_OPERATOR_OVER)
        return nullptr;

    // The path and the clip as device pixels: with the identity transform their extents are.
    // The clip's extents are whole pixels, rounded outwards; whether the fill's corner pixels
    // are wholly inside tells a clip edge that cuts through pixels (bars at a fractional offset),
    // where what cairo would draw is left to cairo.
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    cairo_identity_matrix(cr);
    double px0, py0, px1, py1, cx0, cy0, cx1, cy1;
    cairo_path_extents(cr, &px0, &py0, &px1, &py1);
    cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
    static constexpr double kFar = 1 << 24;
    auto whole = [](double v) { return static_cast<int>(std::clamp(v, -kFar, kFar)); };
    int x0 = std::max({whole(std::floor(px0)) - 1, whole(cx0), 0});
    int y0 = std::max({whole(std::floor(py0)) - 1, whole(cy0), 0});
    int x1 =
        std::min({whole(std::ceil(px1)) + 1, whole(cx1), cairo_image_surface_get_width(target)});
    int y1 =
        std::min({whole(std::ceil(py1)) + 1, whole(cy1), cairo_image_surface_get_height(target)});
    constexpr double kIn = 1.0 / 1024;  // finer than cairo's 1/256 of a pixel
    const bool inside = x1 > x0 && y1 > y0 && cairo_in_clip(cr, x0 + kIn, y0 + kIn) &&
                        cairo_in_clip(cr, x1 - kIn, y0 + kIn) &&
                        cairo_in_clip(cr, x0 + kIn, y1 - kIn) &&
                        cairo_in_clip(cr, x1 - kIn, y1 - kIn);
    cairo_set_matrix(cr, &ctm);
    if (!(px1 > px0 && py1 > py0) || !std::isfinite(px0 + py0 + px1 + py1) || !inside)
        return nullptr;
    if (!ensureMask(x1 - x0, y1 - y0)) return nullptr;
    x0_ = x0, y0_ = y0, x1_ = x1, y1_ = y1;

    cairo_surface_flush(maskSurface_);
    unsigned char* mask = cairo_image_surface_get_data(maskSurface_);
    const int stride = cairo_image_surface_get_stride(maskSurface_);
    for (int y = 0; y < y1 - y0; ++y)
        std::memset(mask + static_cast<std::ptrdiff_t>(y) * stride, 0,
                    static_cast<std::size_t>(x1 - x0));
    cairo_surface_mark_dirty(maskSurface_);

    // Whole-pixel shift only, so the mask's edges are the ones cairo would give the target.
    cairo_matrix_t shifted = ctm;
    shifted.x0 -= x0;
    shifted.y0 -= y0;
    cairo_set_matrix(maskCr_, &shifted);
    cairo_set_antialias(maskCr_, cairo_get_antialias(cr));
    cairo_set_tolerance(maskCr_, cairo_get_tolerance(cr));
    cairo_set_fill_rule(maskCr_, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_new_path(maskCr_);
    return maskCr_;
}

void GradientFill::buildTable(const runtime::Gradient& g, double alpha,
                              std::vector<std::uint32_t>& table) {
    // As pixman's gradient walker: straight colour and alpha run linearly between the stops on
    // either side, beyond the ends the end stops go on, and the colour is premultiplied last.
    // Entries close enough that neighbours differ by at most about a level, so picking the
    // nearest adds at most half a level: stops close together need a longer table.
    const auto& stops = g.stops;
    auto byte = [](int c, int shift) { return (c >> shift) & 0xff; };
    auto offset = [](const runtime::GradientStop& s) { return std::clamp(s.offset, 0.0, 1.0); };
    double steepest = 0;  // levels per unit of t
    for (std::size_t k = 1; k < stops.size(); ++k) {
        const double gap = offset(stops[k]) - offset(stops[k - 1]);
        double change = 255 * std::abs(stops[k].alpha - stops[k - 1].alpha);
        for (int shift : {16, 8, 0})
            change = std::max<double>(
                change, std::abs(byte(stops[k].colour, shift) - byte(stops[k - 1].colour, shift)));
        if (gap > 0) steepest = std::max(steepest, change / gap);
    }
    const std::size_t size = static_cast<std::size_t>(
        std::clamp(std::ceil(steepest) + 1, double{kMinTable}, double{kMaxTable}));
    table.resize(size);

    std::size_t k = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(size - 1);
        while (k < stops.size() && offset(stops[k]) <= t) ++k;
        const runtime::GradientStop& left = stops[k == 0 ? 0 : k - 1];
        const runtime::GradientStop& right = stops[k == stops.size() ? k - 1 : k];
        const double lo = offset(left), hi = offset(right);
        const double f = hi > lo ? (t - lo) / (hi - lo) : 0.5;
        auto channel = [f](int a, int b) { return (a + (b - a) * f) / 255.0; };
        const double la = std::clamp(left.alpha, 0.0, 1.0), ra = std::clamp(right.alpha, 0.0, 1.0);
        const double a = la + (ra - la) * f;
        const double r = channel(byte(left.colour, 16), byte(right.colour, 16));
        const double gr = channel(byte(left.colour, 8), byte(right.colour, 8));
        const double b = channel(byte(left.colour, 0), byte(right.colour, 0));
        auto to8 = [](double v) {
            return static_cast<std::uint32_t>(std::clamp(v * 255.0 + 0.5, 0.0, 255.0));
        };
        std::uint32_t premultiplied =
            (to8(a) << 24) | (to8(a * r) << 16) | (to8(a * gr) << 8) | to8(a * b);
        table[i] = alpha >= 1 ? premultiplied : mulBytes(premultiplied, to8(alpha));
    }
}

bool GradientFill::finish(cairo_t* cr, const runtime::Gradient& g,
                          const std::vector<std::uint32_t>& table) {
    cairo_fill(maskCr_);
    cairo_surface_flush(maskSurface_);
    if (cairo_status(maskCr_) != CAIRO_STATUS_SUCCESS || table.size() < 2) return false;

    // Device pixel centres back to the drawing's units, where the gradient is defined.
    cairo_matrix_t inv;
    cairo_get_matrix(cr, &inv);
    if (cairo_matrix_invert(&inv) != CAIRO_STATUS_SUCCESS) return false;
    const bool linear = g.kind == runtime::Gradient::Kind::Linear;
    const double dx = g.to.x - g.from.x, dy = g.to.y - g.from.y, length2 = dx * dx + dy * dy;
    if (linear && !(length2 > 0)) return false;  // cairo has its own rule for a point gradient
    const std::uint32_t* colours = table.data();
    const double last = static_cast<double>(table.size() - 1);

    cairo_surface_t* target = cairo_get_target(cr);
    cairo_surface_flush(target);
    unsigned char* data = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    const unsigned char* mask = cairo_image_surface_get_data(maskSurface_);
    const int maskStride = cairo_image_surface_get_stride(maskSurface_);

    // Linear: t is affine in device pixels, t = tx·x + ty·y + t0.
    const double tx = (inv.xx * dx + inv.yx * dy) / length2;
    const double ty = (inv.xy * dx + inv.yy * dy) / length2;
    const double t0 = ((inv.x0 - g.from.x) * dx + (inv.y0 - g.from.y) * dy) / length2;
    if (linear && !std::isfinite(tx + ty + t0)) return false;
    // Radial, as pixman solves it: the largest t whose circle (centre focus + t·(centre -
    // focus), radius t·r) passes through the pixel, from a·t² - 2b·t + c = 0.
    const double r = std::max(g.radius, 1e-9);
    const double cdx = g.centre.x - g.focus.x, cdy = g.centre.y - g.focus.y;
    const double a = cdx * cdx + cdy * cdy - r * r;

    for (int y = y0_; y < y1_; ++y) {
        const unsigned char* m = mask + static_cast<std::ptrdiff_t>(y - y0_) * maskStride - x0_;
        auto* row =
            reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        const double py = y + 0.5;
        if (linear) {
            // The table position plus a half, so truncating rounds to the nearest entry.
            const double f0 = (ty * py + t0) * last + 0.5, df = tx * last;
            for (int x = nextCovered(m, x0_, x1_); x < x1_; x = nextCovered(m, x, x1_)) {
                for (; x < x1_ && m[x]; ++x) {
                    const double f = std::clamp(f0 + df * (x + 0.5), 0.0, last);
                    blend(row[x], colours[static_cast<int>(f)], m[x]);
                }
            }
            continue;
        }
        // The pixel in the drawing's units, relative to the focus.
        const double ux = inv.xy * py + inv.x0 - g.focus.x, uy = inv.yy * py + inv.y0 - g.focus.y;
        for (int x = nextCovered(m, x0_, x1_); x < x1_; x = nextCovered(m, x, x1_)) {
            for (; x < x1_ && m[x]; ++x) {
                const double px = inv.xx * (x + 0.5) + ux, pyy = inv.yx * (x + 0.5) + uy;
                const double b = px * cdx + pyy * cdy, c = px * px + pyy * pyy;
                double t;
                if (a == 0) {
                    if (b == 0) continue;
                    t = c / (2 * b);
                    if (t < 0) continue;
                } else {
                    const double discr = b * b - a * c;
                    if (discr < 0) continue;
                    const double root = std::sqrt(discr);
                    t = (b + root) / a;
                    if (t < 0) {
                        t = (b - root) / a;
                        if (t < 0) continue;
                    }
                }
                // Past its end a radial gradient goes on with its last colour; NaN never gets
                // here (it fails every test above).
                const double f = std::min(t * last + 0.5, last);
                blend(row[x], colours[static_cast<int>(f)], m[x]);
            }
        }
    }
    cairo_surface_mark_dirty_rectangle(target, x0_, y0_, x1_ - x0_, y1_ - y0_);
    ++fills_;
    return true;
}

}  // namespace rolvanes::render

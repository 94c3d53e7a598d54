/*
 * Turns a recorded list of drawing commands into cairo fills and strokes. The list is cut into
 * ranges at each command that starts or ends a fill, and every range is painted as one fill with
 * its strokes on top, while the pen position and line style carry over from range to range.
 * Geometry is replayed once for the fill and once for the strokes, because a style change splits a
 * stroke but not the shape being filled. Gradient patterns and colour tables live in a map keyed
 * by the gradient's address and aged by a frame counter, so endFrame has to be called once a frame
 * for unused ones to go.
 */
#include "render/GraphicsPainter.hpp"

#include <algorithm>
#include <cmath>

namespace rolvanes::render {

namespace {

using runtime::GraphicsCommand;
using runtime::GraphicsOp;
using runtime::Point;

// Patterns unused for this many frames are dropped: long enough that a clip flickering between
// frames keeps its gradients, short enough that a level's worth of pictures does not linger.
constexpr std::uint64_t kPatternKeepFrames = 90;

// A quarter ellipse as one cubic; this handle length keeps the curve within 0.03 % of the ellipse.
constexpr double kKappa = 0.5522847498307936;

// Splits a 0xRRGGBB integer into cairo's 0 to 1 channels: 0xff8000 gives 1, about 0.502 and 0.
// Bits above the low 24 are masked away, so callers must deal with negative "no colour" values
// first.
void rgb(int colour, double& r, double& g, double& b) {
    r = ((colour >> 16) & 0xff) / 255.0;
    g = ((colour >> 8) & 0xff) / 255.0;
    b = (colour & 0xff) / 255.0;
}

// Exact comparison, doubles included, of every field that goes into a pattern. A field added to
// the pattern building in cached() must be compared here too, or a stale pattern would be taken as
// current.
bool sameGradient(const runtime::Gradient& a, const runtime::Gradient& b) {
    if (a.kind != b.kind || a.stops.size() != b.stops.size()) return false;
    for (std::size_t i = 0; i < a.stops.size(); ++i) {
        const auto &s = a.stops[i], &t = b.stops[i];
        if (s.offset != t.offset || s.colour != t.colour || s.alpha != t.alpha) return false;
    }
    return a.from.x == b.from.x && a.from.y == b.from.y && a.to.x == b.to.x && a.to.y == b.to.y &&
           a.centre.x == b.centre.x && a.centre.y == b.centre.y && a.focus.x == b.focus.x &&
           a.focus.y == b.focus.y && a.radius == b.radius;
}

void ellipse(cairo_t* cr, double x, double y, double w, double h) {
    double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
    double kx = rx * kKappa, ky = ry * kKappa;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx + rx, cy);
    cairo_curve_to(cr, cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    cairo_curve_to(cr, cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    cairo_curve_to(cr, cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    cairo_curve_to(cr, cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    cairo_close_path(cr);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double ew, double eh) {
    // ew and eh are full widths and heights of the corner ellipse, so they are halved, then
    // limited to half the side so that opposite corners cannot overlap: with w = 20 and ew = 30,
    // rx is 10, not 15. The abs keeps the upper bound at or above zero, which std::clamp requires.
    double rx = std::clamp(ew / 2, 0.0, std::abs(w) / 2),
           ry = std::clamp(eh / 2, 0.0, std::abs(h) / 2);
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    // Distance of the control points from the rectangle's corner rather than from the arc's
    // centre, hence 1 - kKappa: for rx = 10 it is about 4.48.
    double kx = rx * (1 - kKappa), ky = ry * (1 - kKappa);
    double r = x + w, b = y + h;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x + rx, y);
    cairo_line_to(cr, r - rx, y);
    cairo_curve_to(cr, r - kx, y, r, y + ky, r, y + ry);
    cairo_line_to(cr, r, b - ry);
    cairo_curve_to(cr, r, b - ky, r - kx, b, r - rx, b);
    cairo_line_to(cr, x + rx, b);
    cairo_curve_to(cr, x + kx, b, x, b - ky, x, b - ry);
    cairo_line_to(cr, x, y + ry);
    cairo_curve_to(cr, x, y + ky, x + kx, y, x + rx, y);
    cairo_close_path(cr);
}

// Starts the path at the pen when it is empty, as it is after a fill or stroke. Without this
// cairo_line_to would act as a move and the first segment would be lost.
void ensurePen(cairo_t* cr, Point pen) {
    if (!cairo_has_current_point(cr)) cairo_move_to(cr, pen.x, pen.y);
}

// Adds one geometry command to the path and moves the pen as the recorder did (the closed shapes
// leave it where it was). Returns false for commands that are not geometry.
bool addGeometry(cairo_t* cr, const GraphicsCommand& c, Point& pen) {
    const double* v = c.v;
    switch (c.op) {
        case GraphicsOp::MoveTo:
            cairo_move_to(cr, v[0], v[1]);
            pen = {v[0], v[1]};
            return true;
        case GraphicsOp::LineTo:
            ensurePen(cr, pen);
            cairo_line_to(cr, v[0], v[1]);
            pen = {v[0], v[1]};
            return true;
        case GraphicsOp::CurveTo: {
            ensurePen(cr, pen);
            // The quadratic as the cubic that traces the same curve.
            double c1x = pen.x + 2.0 / 3.0 * (v[0] - pen.x),
                   c1y = pen.y + 2.0 / 3.0 * (v[1] - pen.y);
            double c2x = v[2] + 2.0 / 3.0 * (v[0] - v[2]), c2y = v[3] + 2.0 / 3.0 * (v[1] - v[3]);
            cairo_curve_to(cr, c1x, c1y, c2x, c2y, v[2], v[3]);
            pen = {v[2], v[3]};
            return true;
        }
        case GraphicsOp::CubicCurveTo:
            ensurePen(cr, pen);
            cairo_curve_to(cr, v[0], v[1], v[2], v[3], v[4], v[5]);
            pen = {v[4], v[5]};
            return true;
        case GraphicsOp::DrawCircle:
            // Without a new sub-path cairo_arc would draw a line from the current point to the
            // start of the circle.
            cairo_new_sub_path(cr);
            cairo_arc(cr, v[0], v[1], std::abs(v[2]), 0, 2 * M_PI);
            cairo_close_path(cr);
            // Closing a shape leaves cairo's current point on that shape, so it is put back at the
            // pen for a following line to start there. The other closed shapes do the same.
            cairo_move_to(cr, pen.x, pen.y);
            return true;
        case GraphicsOp::DrawEllipse:
            ellipse(cr, v[0], v[1], v[2], v[3]);
            cairo_move_to(cr, pen.x, pen.y);
            return true;
        case GraphicsOp::DrawRect:
            cairo_rectangle(cr, v[0], v[1], v[2], v[3]);
            cairo_move_to(cr, pen.x, pen.y);
            return true;
        case GraphicsOp::DrawRoundRect:
            roundRect(cr, v[0], v[1], v[2], v[3], v[4], v[5]);
            cairo_move_to(cr, pen.x, pen.y);
            return true;
        default:
            return false;
    }
}

// Where the pen is after a command, as the recorder moved it.
Point penAfter(const GraphicsCommand& c, Point pen) {
    const double* v = c.v;
    switch (c.op) {
        case GraphicsOp::MoveTo:
        case GraphicsOp::LineTo:
            return {v[0], v[1]};
        case GraphicsOp::CurveTo:
            return {v[2], v[3]};
        case GraphicsOp::CubicCurveTo:
            return {v[4], v[5]};
        default:
            return pen;
    }
}

// EndFill counts as a boundary too: it closes the range before it and begins one without a fill.
bool opensFill(GraphicsOp op) {
    return op == GraphicsOp::BeginFill || op == GraphicsOp::BeginGradientFill ||
           op == GraphicsOp::EndFill;
}

}  // namespace

GraphicsPainter::~GraphicsPainter() {
    for (auto& [key, entry] : patterns_) cairo_pattern_destroy(entry.pattern);
}

void GraphicsPainter::endFrame() {
    ++frame_;
    for (auto it = patterns_.begin(); it != patterns_.end();) {
        // A pattern last used in frame 10 goes when frame_ reaches 101, since 91 is the first
        // difference above 90.
        if (frame_ - it->second.lastUsed > kPatternKeepFrames) {
            cairo_pattern_destroy(it->second.pattern);
            it = patterns_.erase(it);
        } else {
            ++it;
        }
    }
}

// Finds or builds the entry for a gradient and marks it as used in this frame. The address only
// locates the entry; the stored copy decides whether it still matches. The reference stays good
// while other entries are added, but not once this one is erased.
GraphicsPainter::CachedPattern& GraphicsPainter::cached(const runtime::Gradient& g) {
    auto it = patterns_.find(&g);
    if (it != patterns_.end() && !sameGradient(it->second.source, g)) {
        // A new picture at the address of a gone one.
        cairo_pattern_destroy(it->second.pattern);
        patterns_.erase(it);
        it = patterns_.end();
    }
    if (it == patterns_.end()) {
        cairo_pattern_t* p =
            g.kind == runtime::Gradient::Kind::Linear
                ? cairo_pattern_create_linear(g.from.x, g.from.y, g.to.x, g.to.y)
                : cairo_pattern_create_radial(g.focus.x, g.focus.y, 0, g.centre.x, g.centre.y,
                                              std::max(g.radius, 1e-9));
        for (const auto& s : g.stops) {
            double r, gr, b;
            rgb(s.colour, r, gr, b);
            cairo_pattern_add_color_stop_rgba(p, std::clamp(s.offset, 0.0, 1.0), r, gr, b,
                                              std::clamp(s.alpha, 0.0, 1.0));
        }
        // Beyond the ends the end colours go on, as a painter would expect of a gradient fill.
        cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
        // The table starts empty with an alpha of -1, so colours() builds it on first request.
        it = patterns_.emplace(&g, CachedPattern{p, g, frame_, {}, -1}).first;
    }
    it->second.lastUsed = frame_;
    return it->second;
}

const std::vector<std::uint32_t>& GraphicsPainter::colours(const runtime::Gradient& g,
                                                           double alpha) {
    CachedPattern& c = cached(g);
    if (c.coloursAlpha != alpha || c.colours.empty()) {
        GradientFill::buildTable(g, alpha, c.colours);
        c.coloursAlpha = alpha;
    }
    return c.colours;
}

void GraphicsPainter::paint(cairo_t* cr, const runtime::Drawing& drawing, double alpha) {
    const auto& cmds = drawing.commands();
    if (cmds.empty() || alpha <= 0) return;
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);

    Fill fill;
    Point pen;
    LineState line;
    std::size_t begin = 0;
    // Runs one step past the last command so that the final range is painted as well. For
    // LineStyle, BeginFill, DrawRect, EndFill the ranges are [0,1), [2,3) and the empty [4,4).
    for (std::size_t i = 0; i <= cmds.size(); ++i) {
        if (i < cmds.size() && !opensFill(cmds[i].op)) continue;
        paintRange(cr, drawing, begin, i, fill, pen, line, alpha);
        if (i == cmds.size()) break;
        const GraphicsCommand& c = cmds[i];
        // Starting from no fill means that EndFill, a negative colour or a gradient index out of
        // range leaves the next range with strokes only.
        fill = Fill{};
        if (c.op == GraphicsOp::BeginFill && c.colour >= 0) {
            fill.kind = Fill::Kind::Solid;
            rgb(c.colour, fill.r, fill.g, fill.b);
            fill.a = std::clamp(c.alpha, 0.0, 1.0);
        } else if (c.op == GraphicsOp::BeginGradientFill && c.gradient >= 0 &&
                   c.gradient < static_cast<int>(drawing.gradients().size())) {
            fill.kind = Fill::Kind::Gradient;
            // Points into the drawing's own list, and this address is also the cache key, so the
            // drawing must not change while it is being painted.
            fill.gradient = &drawing.gradients()[c.gradient];
        }
        begin = i + 1;
    }
    cairo_restore(cr);
}

void GraphicsPainter::paintRange(cairo_t* cr, const runtime::Drawing& d, std::size_t begin,
                                 std::size_t end, const Fill& fill, Point& pen, LineState& line,
                                 double alpha) {
    const auto& cmds = d.commands();
    const Point startPen = pen;
    if (fill.kind != Fill::Kind::None) {
        cairo_new_path(cr);
        Point p = startPen;
        bool any = false;
        // The |= calls addGeometry for every command; a short-circuiting || would stop adding to
        // the path after the first shape.
        for (std::size_t i = begin; i < end; ++i) any |= addGeometry(cr, cmds[i], p);
        if (any) {
            // Overlaps within one fill cancel out: a rectangle drawn inside another leaves a hole.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            if (fill.kind == Fill::Kind::Solid) {
                cairo_set_source_rgba(cr, fill.r, fill.g, fill.b, fill.a * alpha);
                // When the gradient filler returns false, the code below fills the path already
                // built in cr. The callback replays the same commands on the context it is handed,
                // with its own pen from startPen, so neither p nor pen is disturbed.
                cairo_fill(cr);
            } else if (!gradientFill_.fill(cr, *fill.gradient, colours(*fill.gradient, alpha),
                                           [&](cairo_t* mask) {
                                               Point q = startPen;
                                               for (std::size_t i = begin; i < end; ++i)
                                                   addGeometry(mask, cmds[i], q);
                                           })) {
                cairo_set_source(cr, pattern(*fill.gradient));
                if (alpha >= 1) {
                    cairo_fill(cr);
                } else {
                    cairo_save(cr);
                    // A pattern source has no overall alpha of its own, so the shape becomes a
                    // clip and the pattern is painted through it. The save and restore keep that
                    // clip from limiting later painting.
                    cairo_clip(cr);
                    cairo_paint_with_alpha(cr, alpha);
                    cairo_restore(cr);
                }
            }
        }
        cairo_new_path(cr);
    }

    // Strokes on top of the fill, each run of segments with the line style recorded before it.
    pen = startPen;
    cairo_new_path(cr);
    for (std::size_t i = begin; i < end; ++i) {
        const GraphicsCommand& c = cmds[i];
        if (c.op == GraphicsOp::LineStyle) {
            // Segments gathered so far belong to the old style, so they are stroked before line is
            // overwritten. The path is then empty, and the next segment starts again from the pen.
            strokeIfAny(cr, line, alpha);
            // A negative colour turns strokes off until another LineStyle, even across fill
            // boundaries.
            line.on = c.colour >= 0;
            line.width = std::max(c.v[0], 0.0);
            rgb(std::max(c.colour, 0), line.r, line.g, line.b);
            line.a = std::clamp(c.alpha, 0.0, 1.0);
            continue;
        }
        if (line.on) {
            addGeometry(cr, c, pen);
        } else {
            // Keep the pen where the recorder had it, without building a path nobody strokes.
            pen = penAfter(c, pen);
        }
    }
    // The next range begins with a new path, so whatever is still gathered has to be stroked now.
    strokeIfAny(cr, line, alpha);
}

// Leaves the path empty on both routes, since cairo_stroke consumes it; paintRange relies on this
// to keep one run's segments out of the next.
void GraphicsPainter::strokeIfAny(cairo_t* cr, const LineState& line, double alpha) {
    if (!line.on || !cairo_has_current_point(cr)) {
        cairo_new_path(cr);
        return;
    }
    double width = line.width;
    if (width <= 0) {
        // A hairline is one device pixel whatever the scale.
        double ux = 1, uy = 1;
        cairo_device_to_user_distance(cr, &ux, &uy);
        width = std::min(std::abs(ux), std::abs(uy));
    }
    cairo_set_line_width(cr, width);
    cairo_set_source_rgba(cr, line.r, line.g, line.b, line.a * alpha);
    cairo_stroke(cr);
}

}  // namespace rolvanes::render

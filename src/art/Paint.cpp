/*
 * Builds the art in two layers. The lower helpers issue line styles, gradient fills and paths to a
 * Graphics; the upper ones record such drawings and wrap them, or text, in clips and placements.
 * The fill helpers only open a fill, so the caller must add the path and then call endFill, while
 * ball, panel and gleam do all of it themselves. A line style has to be set before the path it
 * applies to.
 */
#include "art/Paint.hpp"

#include <algorithm>
#include <cmath>

#include "art/Palette.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/TextField.hpp"

namespace rolvanes::art {

using runtime::GradientStop;
using runtime::Graphics;
using runtime::Point;

// Runs paint at once, before returning, so the callback may capture the caller's locals by
// reference.
DrawingPtr record(const std::function<void(Graphics&)>& paint) {
    Graphics g;
    paint(g);
    return g.share();
}

// Blends each 8-bit channel on its own and rounds it, with t clamped so that no channel can spill
// into its neighbour. For example, 0xC8372D mixed with black at 0.45 gives 110, 30 and 25, which
// is 0x6E1E19.
int mixColour(int a, int b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto channel = [&](int shift) {
        double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        return static_cast<int>(std::lround(ca + (cb - ca) * t)) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

void ink(Graphics& g, double width) {
    if (width <= 0) {
        noInk(g);
        return;
    }
    g.lineStyle(width, palette::kInk, 1.0);
}

void noInk(Graphics& g) {
    g.lineStyle(0, -1, 1.0);
}

// Both gradient points have x = 0, so the colour depends on y alone. The y and h given here need
// not match the shape; a taller span shows only part of the gradient on it.
void verticalFill(Graphics& g, double y, double h, int light, int dark) {
    g.beginLinearGradientFill({{0.0, light, 1.0}, {1.0, dark, 1.0}}, Point{0, y}, Point{0, y + h});
}

void verticalFill(Graphics& g, double y, double h, int light, int mid, int dark) {
    g.beginLinearGradientFill({{0.0, light, 1.0}, {0.45, mid, 1.0}, {1.0, dark, 1.0}}, Point{0, y},
                              Point{0, y + h});
}

// For r = 20 around (0, 0) the gradient has radius 25 around (-5, -6) with its bright point at
// (-8, -9). The fill is left open, and the caller's path decides the shape.
void roundFill(Graphics& g, double cx, double cy, double r, int light, int dark) {
    // The light comes from the top left, so the bright spot sits up and to the left of centre.
    g.beginRadialGradientFill({{0.0, light, 1.0}, {1.0, dark, 1.0}},
                              Point{cx - r * 0.25, cy - r * 0.3}, r * 1.25,
                              Point{cx - r * 0.4, cy - r * 0.45});
}

void ball(Graphics& g, double cx, double cy, double r, int light, int dark, double inkWidth) {
    ink(g, inkWidth);
    roundFill(g, cx, cy, r, light, dark);
    g.drawCircle(cx, cy, r);
    g.endFill();
}

void panel(Graphics& g, double x, double y, double w, double h, double corner, int light, int dark,
           double inkWidth) {
    ink(g, inkWidth);
    verticalFill(g, y, h, light, dark);
    // The corner is given as a radius, while drawRoundRect takes the full width and height of the
    // corner ellipse, hence the doubling.
    g.drawRoundRect(x, y, w, h, corner * 2, corner * 2);
    g.endFill();
}

void polygon(Graphics& g, const std::vector<P>& points) {
    if (points.empty()) return;
    g.moveTo(points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) g.lineTo(points[i].x, points[i].y);
    // Returns to the first point explicitly, so that the last side gets its outline too.
    g.lineTo(points[0].x, points[0].y);
}

// Uses the points as control points and the edge midpoints as the points on the curve, so corners
// are rounded off and never reached. Fewer than three points go to polygon instead.
void smoothPolygon(Graphics& g, const std::vector<P>& points) {
    const size_t n = points.size();
    if (n < 3) {
        polygon(g, points);
        return;
    }
    auto mid = [&](size_t i) {
        const P& a = points[i % n];
        const P& b = points[(i + 1) % n];
        return P{(a.x + b.x) / 2, (a.y + b.y) / 2};
    };
    P start = mid(0);
    g.moveTo(start.x, start.y);
    // Runs to n inclusive, because the wrapped index brings the last curve back to the start. For
    // the square (0,0), (10,0), (10,10), (0,10) it starts at (5,0), bends round (10,0) to (10,5),
    // and ends by bending round (0,0) to (5,0).
    for (size_t i = 1; i <= n; ++i) {
        P m = mid(i);
        const P& c = points[i % n];
        g.curveTo(c.x, c.y, m.x, m.y);
    }
}

std::vector<P> starPoints(double cx, double cy, double outer, double inner, int n) {
    std::vector<P> pts;
    pts.reserve(static_cast<size_t>(2 * n));
    for (int i = 0; i < 2 * n; ++i) {
        // Outer and inner points alternate in steps of 180/n degrees from straight up. With n = 5
        // the step is 36 degrees, and ten points are returned.
        double a = -M_PI / 2 + M_PI * i / n;
        double r = i % 2 == 0 ? outer : inner;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

void gleam(Graphics& g, double cx, double cy, double rx, double ry, double alpha) {
    noInk(g);
    // The gradient is round and uses the larger radius, so on a narrow ellipse the fade is cut off
    // at the sides: with rx 5, ry 10 and alpha 0.6 about 0.3 is left there.
    g.beginRadialGradientFill({{0.0, palette::kWhite, alpha}, {1.0, palette::kWhite, 0.0}},
                              Point{cx, cy}, std::max(rx, ry));
    g.drawEllipse(cx - rx, cy - ry, rx * 2, ry * 2);
    g.endFill();
}

runtime::Placement picture(DrawingPtr drawing) {
    runtime::ClipBuilder b("");
    b.frame().draw(std::move(drawing));
    return runtime::Placement::clip(b.build());
}

namespace {

runtime::Placement textPlacement(const std::string& text, double size, int colour, double x,
                                 double y, double w, double h, runtime::TextAlign align,
                                 bool bold) {
    runtime::TextFieldDef def;
    def.text = text;
    def.format.size = size;
    def.format.colour = colour;
    def.format.bold = bold;
    def.format.align = align;
    def.boxWidth = w;
    def.boxHeight = h;
    // The lambda holds its own copy of def, as it can run after this function has returned, and
    // each run makes a new field.
    return runtime::Placement::custom([def] {
               auto t = std::make_shared<runtime::TextField>(def);
               t->mouseEnabled = false;
               return t;
           })
        .at(x, y);
}

}  // namespace

runtime::Placement label(const std::string& text, double size, int colour, double x, double y,
                         double w, double h, runtime::TextAlign align, bool bold) {
    return textPlacement(text, size, colour, x, y, w, h, align, bold);
}

runtime::Placement field(const std::string& text, double size, int colour, double x, double y,
                         double w, double h, runtime::TextAlign align, bool bold) {
    return textPlacement(text, size, colour, x, y, w, h, align, bold);
}

std::shared_ptr<const runtime::ClipDef> button(const std::string& text, double w, double h,
                                               ButtonKind kind, double textSize,
                                               const std::string& symbol) {
    struct Colours {
        int top, bottom, text;
    };
    const Colours colours[] = {
        {palette::kButtonTop, palette::kButtonBottom, palette::kButtonText},
        {palette::kSecondTop, palette::kSecondBottom, palette::kSecondText},
        {0x8EE07A, 0x3C9E3A, 0x0F3310},
        {0xFF8F7F, 0xC8372D, 0x3D0906},
    };
    // The table is indexed by the enum's value, so its rows must stay in the order of ButtonKind.
    const Colours& c = colours[static_cast<int>(kind)];
    DrawingPtr body = record([&](Graphics& g) {
        // The radius is at most half the height: a button 20 high gets 10 and fully round ends,
        // one 40 high gets 14.
        const double r = std::min(h / 2, 14.0);
        // A dark lip under the button gives it thickness.
        noInk(g);
        g.beginFill(darken(c.bottom, 0.45), 1.0);
        // The lip is as tall as the body but 4 lower, so the drawing extends 4 below h.
        g.drawRoundRect(0, 4, w, h, r * 2, r * 2);
        g.endFill();
        panel(g, 0, 0, w, h, r, c.top, c.bottom, 2.5);
        // The gloss on the upper half.
        noInk(g);
        g.beginLinearGradientFill({{0.0, palette::kWhite, 0.55}, {1.0, palette::kWhite, 0.05}},
                                  Point{0, 3}, Point{0, h * 0.5});
        g.drawRoundRect(5, 3, w - 10, h * 0.45, r * 1.6, r * 1.6);
        g.endFill();
    });
    runtime::ClipBuilder b(symbol);
    // The label goes on top of the body, centred by an assumed line height of 1.3 times the text
    // size. For h = 40 and size 20 its box starts at y = 7 and is 27 high.
    b.frame().draw(body).place(
        label(text, textSize, c.text, 0, (h - textSize * 1.3) / 2, w, textSize * 1.35));
    return b.build();
}

runtime::Placement buttonAt(const std::string& name, const std::string& text, double x, double y,
                            double w, double h, ButtonKind kind, double textSize) {
    return runtime::Placement::clip(button(text, w, h, kind, textSize)).named(name).at(x, y);
}

runtime::Placement stoppedClip(std::shared_ptr<const runtime::ClipDef> def) {
    return runtime::Placement::custom([def] {
        auto clip = std::make_shared<runtime::MovieClip>(def);
        // Stopped before it is handed over, so the new clip does not play on by itself.
        clip->stop();
        return clip;
    });
}

}  // namespace rolvanes::art

// The scenery of each level, `Pass0` to `Pass11`: the level's ground, drawn from the very table
// its physics is built from, cut into pieces left to right. The game lays the pieces end to end
// from scene x 0 with their origin on the stage's bottom edge (scene y 480), so a piece draws
// upwards and scene point (X, Y) is piece point (X − start of the piece, Y − 480).
//
// A piece must be exactly as wide as the stretch it covers, since the next one is placed by its
// width: every shape is clipped to the piece's stretch, the outline is drawn as filled ribbons
// (a stroke's round caps would reach past the edge), and an invisible box spans the whole stretch
// so a piece over a gap is as wide as the gap. The one exception is its child "bleed", the ground
// of a few units either side of its right edge, which reaches on under its right neighbour so that
// the two antialiased edges never share a pixel with sky behind it; the game does not count it
// in the piece's width.
//
// Materials look like what they are: grey road with a kerb line, run-up road with arrows, pale
// ice with glints, dotted sand, bare rock; the earth beneath takes the colour of the level's
// landscape.
#include <algorithm>
#include <cmath>
#include <future>
#include <memory>

#include "art/ArtParts.hpp"
#include "art/GroundShapes.hpp"
#include "art/Paint.hpp"
#include "art/Palette.hpp"
#include "art/PassDecor.hpp"
#include "runtime/Library.hpp"

namespace rolvanes::art {
namespace {

using game::GroundMaterial;
using ground::Part;
using ground::Polygon;
using ground::Shape;
using runtime::Graphics;
using runtime::Point;
namespace pal = palette;

constexpr double kStageBottom = 480;
constexpr double kBleed = 3;  // scene units a piece's ground reaches under its right neighbour
constexpr double kFirstPieces = 5, kFirstWidth = 160, kPieceWidth = 400;
constexpr double kInk = 2.5;

struct Soil {
    int top, bottom;
};

// The earth of each level, matching the land of its backdrop; snow banks a shade deeper than the
// snowfields far behind them, so the ground stands out against the distance.
constexpr Soil kSoils[12] = {
    {0x8A6A3E, 0x5A4024}, {0x86673A, 0x553C22}, {0x9A5E30, 0x5E351A}, {0xB9CEE3, 0x7F98B8},
    {0xBFD2E6, 0x8299B8}, {0xB0603E, 0x6E3422}, {0xD9A85E, 0x9C6C30}, {0x6A4A2C, 0x3A2816},
    {0xA9C6E6, 0x6F8EB8}, {0x5E5478, 0x332C48}, {0x3E4560, 0x1E2236}, {0x4A3434, 0x221616},
};

struct Look {
    int light, mid, dark;
};

Look lookOf(GroundMaterial m) {
    switch (m) {
        case GroundMaterial::Road:
            return {0x8C929A, 0x5E646C, 0x3C4046};
        case GroundMaterial::RunUp:
            return {0xFF9A5A, 0xE0602A, 0x9A3614};
        case GroundMaterial::Ice:
            return {0xF0FCFF, 0xA8E4F4, 0x5FB0D0};
        case GroundMaterial::Sand:
            return {0xFFE7A0, 0xEBC26A, 0xB88A3C};
        case GroundMaterial::None:
            break;
    }
    return {0xB5ABA0, 0x857B70, 0x554D45};
}

// Everything of one level that the pieces are cut from, in scene units.
struct Level {
    int number;
    Soil soil;
    std::vector<DecorItem> decor;
    std::vector<Shape> shapes;
    std::vector<Polygon> ink;  // ribbons along the outer edge of the ground
    // The patterns on each band (indexed as `shapes`), each with its colour: painted right after
    // their band, so ground drawn later covers them where it covers the band.
    std::vector<std::vector<Polygon>> details;
    std::vector<std::vector<int>> detailColours;
    // Where two roads on banks meet at a crest, their top layers stop square at the joint and
    // leave a notch; the cap fills it along the round of the solid ground there.
    struct Cap {
        Polygon wedge;
        P at;
        double radius;
        GroundMaterial material;
    };
    std::vector<Cap> caps;
};

// The caps of every crest where the top layers of two roads on banks meet.
std::vector<Level::Cap> crestCaps(const std::vector<Shape>& shapes) {
    std::vector<Level::Cap> caps;
    for (size_t i = 0; i < shapes.size(); ++i) {
        const Shape& left = shapes[i];
        if (left.part != Part::Band || !left.onEarth) continue;
        // The left road's right end, and a road on a bank that starts there and goes on right.
        const P p = left.a.x > left.b.x ? left.a : left.b;
        const P qL = left.a.x > left.b.x ? left.b : left.a;
        for (size_t j = 0; j < shapes.size(); ++j) {
            const Shape& right = shapes[j];
            if (j == i || right.part != Part::Band || !right.onEarth) continue;
            const bool atA = std::hypot(right.a.x - p.x, right.a.y - p.y) < 3;
            const bool atB = std::hypot(right.b.x - p.x, right.b.y - p.y) < 3;
            if (!atA && !atB) continue;
            const P qR = atA ? right.b : right.a;
            if (qR.x <= p.x || qL.x >= p.x) continue;
            const double lenL = std::hypot(p.x - qL.x, p.y - qL.y);
            const double lenR = std::hypot(qR.x - p.x, qR.y - p.y);
            const P dL{(p.x - qL.x) / lenL, (p.y - qL.y) / lenL};
            const P dR{(qR.x - p.x) / lenR, (qR.y - p.y) / lenR};
            // A turn downwards (clockwise on the screen) is a crest; a dip leaves no notch.
            if (dL.x * dR.y - dL.y * dR.x < 1e-3) continue;
            const double r = std::min(left.radius, right.radius);
            Polygon wedge;
            for (int k = 0; k < 72; ++k) {
                const double t = 2 * M_PI * k / 72;
                wedge.push_back({p.x + r * std::cos(t), p.y + r * std::sin(t)});
            }
            // The sector between where the left road's top layer stops square and where the
            // right one's starts; the shading leaves its inner part to the earth, as a band's does.
            wedge = ground::clipAbove(wedge, p, dL, 0);
            wedge = ground::clipAbove(wedge, p, {-dR.x, -dR.y}, 0);
            if (wedge.size() >= 3) caps.push_back({wedge, p, r, left.material});
        }
    }
    return caps;
}

Polygon ribbon(P p, P q, double half) {
    const double len = std::hypot(q.x - p.x, q.y - p.y);
    if (len < 1e-9) return {};
    const double dx = (q.x - p.x) / len, dy = (q.y - p.y) / len;
    // A little longer than the edge, so the ribbons of a curve close up at their joints.
    p = {p.x - dx * half * 0.6, p.y - dy * half * 0.6};
    q = {q.x + dx * half * 0.6, q.y + dy * half * 0.6};
    const double nx = -dy * half, ny = dx * half;
    return {{p.x + nx, p.y + ny}, {q.x + nx, q.y + ny}, {q.x - nx, q.y - ny}, {p.x - nx, p.y - ny}};
}

// The outline of the union of all shapes: each shape's edge, in short steps, wherever it is not
// buried inside another shape.
std::vector<Polygon> silhouette(const std::vector<Shape>& shapes) {
    std::vector<Polygon> out;
    for (const Shape& s : shapes) {
        const size_t n = s.outline.size();
        P centroid{0, 0};
        for (const P& p : s.outline) centroid = {centroid.x + p.x / n, centroid.y + p.y / n};
        for (size_t i = 0; i < n; ++i) {
            const P a = s.outline[i], b = s.outline[(i + 1) % n];
            const double len = std::hypot(b.x - a.x, b.y - a.y);
            if (len < 1e-9) continue;
            // The edge's outward normal: two shapes that share an edge (earth beside earth)
            // each find the other just outside it, so the seam gets no line.
            P out_n{(b.y - a.y) / len, -(b.x - a.x) / len};
            const P mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
            if (out_n.x * (mid.x - centroid.x) + out_n.y * (mid.y - centroid.y) < 0) {
                out_n = {-out_n.x, -out_n.y};
            }
            const int steps = std::max(1, static_cast<int>(std::ceil(len / 6)));
            for (int k = 0; k < steps; ++k) {
                const P p{a.x + (b.x - a.x) * k / steps, a.y + (b.y - a.y) * k / steps};
                const P q{a.x + (b.x - a.x) * (k + 1) / steps, a.y + (b.y - a.y) * (k + 1) / steps};
                const P m{(p.x + q.x) / 2, (p.y + q.y) / 2};
                if (m.y > ground::kFloor - 3) continue;  // the cut at the floor is not an edge
                // Nothing is drawn left of the scenery's start, so an edge there (the face of the
                // wall that closes a level at x 0) would be a line alone down the screen's edge.
                if (std::max(p.x, q.x) <= 0) continue;
                const P probe{m.x + out_n.x * 1.5, m.y + out_n.y * 1.5};
                bool buried = false;
                for (const Shape& o : shapes) {
                    if (&o != &s && ground::insideBy(o, probe, 0.05)) {
                        buried = true;
                        break;
                    }
                }
                if (!buried) out.push_back(ribbon(p, q, kInk / 2));
            }
        }
    }
    return out;
}

// Small marks along a band that show its material, kept well inside the band.
void bandDetails(const Shape& s, std::vector<Polygon>& out, std::vector<int>& colours) {
    const double len = std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
    if (len < 1) return;
    const double dx = (s.b.x - s.a.x) / len, dy = (s.b.y - s.a.y) / len;
    // The normal towards the top of the band (y up on the screen is negative).
    double nx = dy, ny = -dx;
    if (ny > 0) nx = -nx, ny = -ny;
    auto at = [&](double along, double across) {
        return P{s.a.x + dx * along + nx * across, s.a.y + dy * along + ny * across};
    };
    const double r = s.radius;
    switch (s.material) {
        case GroundMaterial::Road:
            // A pale kerb line just under the driving surface.
            out.push_back({at(0, r - 4), at(len, r - 4), at(len, r - 6), at(0, r - 6)});
            colours.push_back(0xC9CED4);
            break;
        case GroundMaterial::RunUp:
            // Arrows pointing the way to go (to the right, whichever way the surface was given).
            for (double t = 30; t + 30 < len; t += 60) {
                const double sgn = dx >= 0 ? 1 : -1;
                const double w = std::min(9.0, r * 0.4);
                const double y = r * 0.72;  // in the middle of the top layer
                out.push_back({at(t - sgn * w, y + w * 0.45), at(t, y),
                               at(t - sgn * w, y - w * 0.45), at(t - sgn * w * 0.4, y)});
                colours.push_back(0xFFE0B0);
            }
            break;
        case GroundMaterial::Ice:
            for (double t = 20; t + 20 < len; t += 55) {
                out.push_back(
                    {at(t, r - 3), at(t + 14, r - 3), at(t + 8, r - 7), at(t - 6, r - 7)});
                colours.push_back(0xFFFFFF);
            }
            break;
        case GroundMaterial::Sand:
            for (double t = 8; t + 8 < len; t += 13) {
                const double across = r * (0.55 + 0.3 * std::fabs(std::sin(t * 0.37)));
                const P c = at(t, across);
                out.push_back({{c.x - 1.5, c.y - 1.5},
                               {c.x + 1.5, c.y - 1.5},
                               {c.x + 1.5, c.y + 1.5},
                               {c.x - 1.5, c.y + 1.5}});
                colours.push_back(0xB88A3C);
            }
            break;
        case GroundMaterial::None:
            for (double t = 14; t + 14 < len; t += 37) {
                const P c = at(t, r * (0.6 + 0.2 * std::sin(t)));
                out.push_back({{c.x - 4, c.y}, {c.x, c.y - 3}, {c.x + 5, c.y}, {c.x, c.y + 3}});
                colours.push_back(0x5E564D);
            }
            break;
    }
}

// The scene x of every piece's edge: five of 160, then 400 at most, to the end of the ground.
std::vector<double> pieceEdges(const game::LevelData& data) {
    const double end = std::max(12800.0, data.endX);
    std::vector<double> edges{0};
    for (int i = 0; edges.back() < end - 0.5; ++i) {
        const double w = i < kFirstPieces ? kFirstWidth : std::min(kPieceWidth, end - edges.back());
        edges.push_back(edges.back() + w);
    }
    return edges;
}

// Theme n's palette and decorations over the ground of `data`.
Level buildLevel(int n, const game::LevelData& data) {
    Level level{
        n,  kSoils[n], decorFor(n, data, pieceEdges(data)), ground::levelShapes(data), {}, {},
        {}, {}};
    level.ink = silhouette(level.shapes);
    level.caps = crestCaps(level.shapes);
    level.details.resize(level.shapes.size());
    level.detailColours.resize(level.shapes.size());
    for (size_t i = 0; i < level.shapes.size(); ++i) {
        // A step's riser shows too little of itself for a kerb line to read as one.
        if (level.shapes[i].part == Part::Band && !level.shapes[i].standing) {
            bandDetails(level.shapes[i], level.details[i], level.detailColours[i]);
        }
    }
    return level;
}

// Fills a scene-space polygon, clipped to [x0, x1], into a piece that starts at x0.
void fillClipped(Graphics& g, const Polygon& poly, double x0, double x1) {
    Polygon c = ground::clipToSlab(poly, x0, x1);
    if (c.empty()) return;
    for (P& p : c) p = {p.x - x0, p.y - kStageBottom};
    polygon(g, c);
}

bool overlaps(const Polygon& poly, double x0, double x1) {
    for (const P& p : poly) {
        if (p.x >= x0 && p.x <= x1) return true;
    }
    // A polygon wider than the slab that has no corner inside it.
    double lo = 1e18, hi = -1e18;
    for (const P& p : poly) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
    return lo < x0 && hi > x1;
}

// What stands on the ground in one piece, or nothing.
DrawingPtr decorDrawing(const Level& level, double x0, double x1) {
    bool any = false;
    for (const DecorItem& d : level.decor) any = any || (d.x > x0 && d.x < x1);
    if (!any) return nullptr;
    return record([&](Graphics& g) {
        for (const DecorItem& d : level.decor) {
            if (d.x > x0 && d.x < x1) paintDecor(g, d, x0, kStageBottom);
        }
    });
}

// Whether p is inside a convex polygon (either winding).
bool insidePolygon(const Polygon& poly, P p) {
    int sign = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const P& a = poly[i];
        const P& b = poly[(i + 1) % poly.size()];
        const double d = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        const int side = d > 0 ? 1 : (d < 0 ? -1 : 0);
        if (side == 0) continue;
        if (sign == 0) sign = side;
        if (side != sign) return false;
    }
    return poly.size() >= 3;
}

// The normal across a band, pointing down the screen: its shading runs along it, from the top
// side (0) to the underside (1).
P bandNormal(const Shape& s) {
    const double len = std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
    if (len < 1e-9) return {0, 1};
    P n{-(s.b.y - s.a.y) / len, (s.b.x - s.a.x) / len};
    if (n.y < 0) n = {-n.x, -n.y};
    return n;
}

int earthColour(const Level& level, double y) {
    const double t = std::clamp((y - 220) / (ground::kFloor - 220), 0.0, 1.0);
    return mixColour(level.soil.top, level.soil.bottom, t);
}

// A platform's colour at p: its shading across the slab, stop by stop as it is painted.
int slabColour(const Level& level, const Shape& s, P p) {
    const Look look = lookOf(s.material);
    const P n = bandNormal(s);
    const P c{(s.a.x + s.b.x) / 2, (s.a.y + s.b.y) / 2};
    const double t =
        std::clamp(((p.x - c.x) * n.x + (p.y - c.y) * n.y + s.radius) / (2 * s.radius), 0.0, 1.0);
    const std::pair<double, int> stops[] = {{0.0, look.light},
                                            {0.1, look.mid},
                                            {0.26, look.dark},
                                            {0.3, darken(level.soil.top, 0.1)},
                                            {1.0, level.soil.bottom}};
    for (size_t k = 0; k + 1 < std::size(stops); ++k) {
        if (t <= stops[k + 1].first) {
            const double f = (t - stops[k].first) / (stops[k + 1].first - stops[k].first);
            return mixColour(stops[k].second, stops[k + 1].second, f);
        }
    }
    return level.soil.bottom;
}

// The one flat colour that shows at scene point p, where it is known from the layers as
// groundDrawing paints them (topmost first): a platform's slab, a hump's core, bare earth or a
// road's earthen body. -1 where something shaded in two directions shows, or nothing.
int shownColour(const Level& level, P p) {
    auto near = [&](const Shape& s) {
        return s.minX <= p.x && s.maxX >= p.x && s.minY <= p.y && s.maxY >= p.y;
    };
    auto slab = [](const Shape& s) { return s.part == Part::Band && !s.onEarth && !s.standing; };
    for (auto it = level.shapes.rbegin(); it != level.shapes.rend(); ++it) {
        if (slab(*it) && near(*it) && ground::insideBy(*it, p, -0.5)) {
            return ground::insideBy(*it, p, 1) ? slabColour(level, *it, p) : -1;
        }
    }
    for (const Shape& s : level.shapes) {
        if (s.part != Part::Disc || !near(s)) continue;
        const double d = std::hypot(p.x - s.a.x, p.y - s.a.y);
        if (d < s.radius - 15) return earthColour(level, p.y);
    }
    for (const Level::Cap& cap : level.caps) {
        if (insidePolygon(cap.wedge, p)) return -1;
    }
    bool earth = false, exposed = false, body = false;
    for (const Shape& s : level.shapes) {
        if (!near(s)) continue;
        if (s.part == Part::Band && s.onEarth && insidePolygon(s.slice, p)) return -1;
        if (s.part == Part::Earth) earth = earth || ground::insideBy(s, p, 1);
        if (s.part == Part::Disc || s.standing) exposed = exposed || ground::insideBy(s, p, -1);
        if (s.part == Part::Band && s.onEarth) body = body || ground::insideBy(s, p, 1);
    }
    if (earth) return earthColour(level, p.y);
    if (exposed) return -1;
    return body ? earthColour(level, p.y) : -1;
}

// Two pieces meet at a fractional pixel once the scene scrolls, and each one's edge is
// antialiased there, so a faint line of sky would show through the ground at every join. A
// hairline along the piece's right edge in the colour that shows there covers it: a hairline
// paints a device pixel but adds nothing to the bounds, so the piece stays exactly as wide as its
// stretch. Where the colour is not one flat colour (a road's top layer) the seam stays.
void sealSeam(Graphics& g, const Level& level, double x0, double x1) {
    constexpr double kStep = 2;
    const double x = x1 - 0.25;
    int colour = -1;
    double from = 0;
    auto finish = [&](double to) {
        if (colour >= 0 && to > from) {
            g.lineStyle(0, colour, 1.0);
            g.moveTo(x1 - x0, from - kStageBottom);
            g.lineTo(x1 - x0, to - kStageBottom);
        }
    };
    for (double y = 0; y < ground::kFloor; y += kStep) {
        const bool known =
            shownColour(level, {x, y}) >= 0 && shownColour(level, {x, y + kStep}) >= 0;
        const int here = known ? shownColour(level, {x, y + kStep / 2}) : -1;
        if (here != colour) {
            finish(y);
            colour = here;
            from = y;
        }
    }
    finish(ground::kFloor);
    noInk(g);
}

// The earth's colours, its top soil at `top` fading to the deep soil at `bottom` (piece heights).
void beginEarthFill(Graphics& g, const Level& level, double top, double bottom) {
    g.beginLinearGradientFill({{0.0, level.soil.top, 1.0}, {1.0, level.soil.bottom, 1.0}},
                              Point{0, top}, Point{0, bottom});
}

// Earth is shaded down the whole stage, not per shape, so neighbouring earth reads as one ground.
void fillEarth(Graphics& g, const Level& level, const Polygon& poly, double x0, double x1) {
    beginEarthFill(g, level, 220 - kStageBottom, 10);
    fillClipped(g, poly, x0, x1);
    g.endFill();
}

// Earth inside a hump's rim, so it reads as a mound with a road over it; shaded as all the earth,
// so the mound's foot runs into the ground without a seam.
void paintDiscCore(Graphics& g, const Level& level, const Shape& s, double x0, double x1) {
    Polygon inner;
    const double k = (s.radius - 14) / s.radius;
    for (const P& p : s.outline) {
        inner.push_back({s.a.x + (p.x - s.a.x) * k, s.a.y + (p.y - s.a.y) * k});
    }
    fillEarth(g, level, inner, x0, x1);
}

void paintShape(Graphics& g, const Level& level, const Shape& s, double x0, double x1) {
    const Look look = lookOf(s.material);
    switch (s.part) {
        case Part::Earth:
            fillEarth(g, level, s.outline, x0, x1);
            break;
        case Part::Disc: {
            g.beginRadialGradientFill({{0.0, look.light, 1.0}, {1.0, look.dark, 1.0}},
                                      Point{s.a.x - x0, s.a.y - s.radius * 0.4 - kStageBottom},
                                      s.radius * 1.3);
            fillClipped(g, s.outline, x0, x1);
            g.endFill();
            paintDiscCore(g, level, s, x0, x1);
            break;
        }
        case Part::Band: {
            // Shaded across the band, from its driving face to its underside.
            const double len = std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
            double nx = 0, ny = 1;
            if (len > 1e-9) {
                nx = -(s.b.y - s.a.y) / len;
                ny = (s.b.x - s.a.x) / len;
                if (ny < 0) nx = -nx, ny = -ny;
            }
            const P c{(s.a.x + s.b.x) / 2 - x0, (s.a.y + s.b.y) / 2 - kStageBottom};
            // The material is the top layer of the band; beneath it the band is
            // earth, so a road reads as a road laid on the ground, not as a pipe.
            // On a bank the earth shows through beneath it; a platform is a slab.
            const double under = s.onEarth ? 0.0 : 1.0;
            g.beginLinearGradientFill({{0.0, look.light, 1.0},
                                       {0.1, look.mid, 1.0},
                                       {0.26, look.dark, 1.0},
                                       {0.3, darken(level.soil.top, 0.1), under},
                                       {1.0, level.soil.bottom, under}},
                                      Point{c.x - nx * s.radius, c.y - ny * s.radius},
                                      Point{c.x + nx * s.radius, c.y + ny * s.radius});
            fillClipped(g, s.onEarth ? s.slice : s.outline, x0, x1);
            g.endFill();
            break;
        }
    }
}

// `sealed`: with the hairlines that close the seam at its right edge (a bleed, lying under the
// next piece, needs none).
DrawingPtr groundDrawing(const Level& level, double x0, double x1, bool sealed = true) {
    return record([&](Graphics& g) {
        noInk(g);
        // The whole stretch, invisibly, so the piece is as wide as the ground it stands for.
        g.beginFill(0x000000, 0.0);
        g.drawRect(0, -kStageBottom, x1 - x0, kStageBottom + 10);
        g.endFill();
        auto inPiece = [&](const Shape& s) { return s.maxX >= x0 && s.minX <= x1; };
        auto pass = [&](auto wanted) {
            for (size_t i = 0; i < level.shapes.size(); ++i) {
                const Shape& s = level.shapes[i];
                if (!inPiece(s) || !wanted(s)) continue;
                paintShape(g, level, s, x0, x1);
                for (size_t k = 0; k < level.details[i].size(); ++k) {
                    if (!overlaps(level.details[i][k], x0, x1)) continue;
                    g.beginFill(level.detailColours[i][k], 0.9);
                    fillClipped(g, level.details[i][k], x0, x1);
                    g.endFill();
                }
            }
        };
        auto earth = [](const Shape& s) { return s.part == Part::Earth; };
        pass(earth);
        // The bodies of the roads on banks in the earth's own shading, so they are one with the
        // bank, round ends and all.
        for (const Shape& s : level.shapes) {
            if (s.part != Part::Band || !s.onEarth || !inPiece(s)) continue;
            fillEarth(g, level, s.outline, x0, x1);
        }
        // Humps and the walls of steps and pits stand in the ground: the earth painted over them
        // once more hides what of them is buried, so a hump is a dome and a step's riser shows
        // only its face above the lower road.
        pass([](const Shape& s) { return s.part == Part::Disc || s.standing; });
        // Where humps overlap in a wave, each one's rim runs on inside its neighbour: the cores
        // once more over all the rims keep only the outer edge of the wave.
        for (const Shape& s : level.shapes) {
            if (s.part == Part::Disc && inPiece(s)) paintDiscCore(g, level, s, x0, x1);
        }
        pass(earth);
        // Over all of them the roads' top layers; last the platforms and the free walls, in front
        // of everything.
        pass([](const Shape& s) { return s.part == Part::Band && s.onEarth; });
        for (const Level::Cap& cap : level.caps) {
            if (!overlaps(cap.wedge, x0, x1)) continue;
            // The top layer's shading across a band, turned round the joint.
            const Look look = lookOf(cap.material);
            g.beginRadialGradientFill({{0.4, darken(level.soil.top, 0.1), 0.0},
                                       {0.48, look.dark, 1.0},
                                       {0.8, look.mid, 1.0},
                                       {1.0, look.light, 1.0}},
                                      Point{cap.at.x - x0, cap.at.y - kStageBottom}, cap.radius);
            fillClipped(g, cap.wedge, x0, x1);
            g.endFill();
        }
        // A road that a hump rises through runs on inside it, out of sight.
        for (const Shape& s : level.shapes) {
            if (s.part == Part::Disc && inPiece(s)) paintDiscCore(g, level, s, x0, x1);
        }
        pass([](const Shape& s) { return s.part == Part::Band && !s.onEarth && !s.standing; });
        if (sealed) sealSeam(g, level, x0, x1);
        // One fill per ribbon: neighbours overlap at their joints, and even-odd filling would
        // punch the overlaps out.
        for (const Polygon& r : level.ink) {
            if (r.empty() || !overlaps(r, x0, x1)) continue;
            g.beginFill(pal::kInk, 1.0);
            fillClipped(g, r, x0, x1);
            g.endFill();
        }
    });
}

std::shared_ptr<const runtime::ClipDef> passDef(int n, const game::LevelData& data) {
    const Level level = buildLevel(n, data);
    runtime::ClipBuilder b("Pass" + std::to_string(n));
    b.frame();
    const std::vector<double> edges = pieceEdges(data);
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        // A piece is its ground over whatever stands on it, so the road's top layer covers the
        // feet of the trees and signs.
        runtime::ClipBuilder piece("");
        piece.frame();
        if (DrawingPtr decor = decorDrawing(level, edges[i], edges[i + 1])) {
            piece.place(runtime::Placement::shape(decor).named("decor"));
        }
        piece.place(runtime::Placement::shape(groundDrawing(level, edges[i], edges[i + 1]))
                        .named("ground"));
        if (i + 2 < edges.size()) {
            piece.place(runtime::Placement::shape(
                            groundDrawing(level, edges[i + 1], edges[i + 1] + kBleed, false))
                            .named("bleed")
                            .at(edges[i + 1] - edges[i], 0));
        }
        b.place(runtime::Placement::clip(piece.build()));
    }
    return b.build();
}

}  // namespace

// The pieces take some thousands of polygons per level; they are immutable, so they are made
// once per process (the levels side by side, on threads of their own) and shared by every
// library that registers them.
const std::vector<std::shared_ptr<const runtime::ClipDef>>& sceneryDefs() {
    static const std::vector<std::shared_ptr<const runtime::ClipDef>> defs = [] {
        std::vector<std::future<std::shared_ptr<const runtime::ClipDef>>> jobs;
        for (int n = 0; n < game::levelCount; ++n) {
            jobs.push_back(
                std::async(std::launch::async, [n] { return passDef(n, game::levelData(n)); }));
        }
        std::vector<std::shared_ptr<const runtime::ClipDef>> out;
        for (auto& j : jobs) out.push_back(j.get());
        return out;
    }();
    return defs;
}

void registerScenery(runtime::Library& library) {
    for (const auto& d : sceneryDefs()) library.registerClip(d);
}

void registerLevelScenery(runtime::Library& library, int theme, const game::LevelData& data) {
    if (theme < 0 || theme >= game::levelCount) return;
    library.registerClip(passDef(theme, data));
}

}  // namespace rolvanes::art

// The scenery of each level, `Pass0` to `Pass11`: the level's ground, drawn from the very table
// its physics is built from, cut into pieces left to right. The game lays the pieces end to end
// from scene x 0 with their origin on the stage's bottom edge (scene y 480), so a piece draws
// upwards and scene point (X, Y) is piece point (X − start of the piece, Y − 480).
//
// A piece must be exactly as wide as the stretch it covers, since the next one is placed by its
// width: an invisible box, its child "ground", spans the stretch, and its picture, the child
// "bleed", reaches on some units under its right neighbour (the game does not count it in the
// piece's width), so that the neighbour's cut edge always lies over the same ground drawn whole.
// Every shape is clipped to the picture's stretch, and the outline is drawn as filled ribbons (a
// stroke's round caps would reach past the edge).
//
// Materials look like what they are: grey road with a kerb line, run-up road with arrows, pale
// ice with glints, dotted sand, bare rock; the earth beneath takes the colour of the level's
// landscape.
#include <algorithm>
#include <cmath>
#include <functional>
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

// The part [t0, t1] of the segment p + (q − p) t, 0 <= t <= 1, that lies inside the convex
// polygon by more than `margin`; false when none does.
bool insideSpan(const Polygon& poly, double area, P p, P q, double margin, double& t0, double& t1) {
    t0 = 0, t1 = 1;
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const P& a = poly[i];
        const P& b = poly[(i + 1) % n];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        if (len < 1e-12) continue;
        // The inward distance from the edge, at p and along the segment.
        const double sgn = area > 0 ? 1 : -1;
        auto depth = [&](P x) {
            return sgn * ((b.x - a.x) * (x.y - a.y) - (b.y - a.y) * (x.x - a.x)) / len - margin;
        };
        const double dp = depth(p), dq = depth(q);
        if (dp <= 0 && dq <= 0) return false;
        if (dp < 0) t0 = std::max(t0, dp / (dp - dq));
        if (dq < 0) t1 = std::min(t1, dp / (dp - dq));
        if (t0 >= t1) return false;
    }
    return true;
}

double signedArea(const Polygon& poly) {
    double a = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const P& p = poly[i];
        const P& q = poly[(i + 1) % poly.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

Polygon dot(P c, double r) {
    Polygon p;
    for (int k = 0; k < 12; ++k) {
        const double t = 2 * M_PI * k / 12;
        p.push_back({c.x + r * std::cos(t), c.y + r * std::sin(t)});
    }
    return p;
}

// The outline of the union of all shapes: each shape's edge wherever it is not buried inside
// another shape, cut exactly where it goes under the other (cut in steps, the line would dip
// into the ground by part of a step where two rounds meet at a shallow angle). Each edge is
// tested a little outside itself, so that two shapes that share an edge (earth beside earth) each
// find the other there, and the seam gets no line, while two shapes that lie one on the other
// keep their common outline.
std::vector<Polygon> silhouette(const std::vector<Shape>& shapes) {
    constexpr double kOut = 0.3, kMargin = 0.05;
    std::vector<double> areas;
    for (const Shape& s : shapes) areas.push_back(signedArea(s.outline));
    std::vector<Polygon> out;
    for (size_t si = 0; si < shapes.size(); ++si) {
        const Shape& s = shapes[si];
        const size_t n = s.outline.size();
        const double sgn = areas[si] > 0 ? 1 : -1;
        for (size_t i = 0; i < n; ++i) {
            // Of a joint's fan of triangles only the arc is outline.
            if (s.part == Part::Fillet && i != 1) continue;
            const P a = s.outline[i], b = s.outline[(i + 1) % n];
            const double len = std::hypot(b.x - a.x, b.y - a.y);
            if (len < 1e-9) continue;
            const P outward{sgn * (b.y - a.y) / len * kOut, -sgn * (b.x - a.x) / len * kOut};
            const P pa{a.x + outward.x, a.y + outward.y}, pb{b.x + outward.x, b.y + outward.y};
            std::vector<std::pair<double, double>> buried;
            auto bury = [&](double t0, double t1) {
                if (t1 > t0) buried.push_back({std::max(0.0, t0), std::min(1.0, t1)});
            };
            // The cut at the floor is not an edge; nor is anything left of the scenery's start
            // (the face of the wall that closes a level at x 0 would be a line alone down the
            // screen's edge).
            auto belowOrLeft = [&](double v0, double v1, double limit, bool below) {
                const bool in0 = below ? v0 > limit : v0 <= limit;
                const bool in1 = below ? v1 > limit : v1 <= limit;
                if (in0 && in1) return bury(0, 1);
                if (in0 == in1) return;
                const double t = (limit - v0) / (v1 - v0);
                in0 ? bury(0, t) : bury(t, 1);
            };
            belowOrLeft(a.y, b.y, ground::kFloor - 3, true);
            belowOrLeft(a.x, b.x, 0, false);
            const double lo = std::min(pa.x, pb.x), hi = std::max(pa.x, pb.x);
            const double top = std::min(pa.y, pb.y), bottom = std::max(pa.y, pb.y);
            for (size_t oi = 0; oi < shapes.size(); ++oi) {
                const Shape& o = shapes[oi];
                if (oi == si || o.maxX < lo || o.minX > hi || o.maxY < top || o.minY > bottom)
                    continue;
                double t0, t1;
                // A joint's fan buries what runs through it up to its very sides, where its
                // thin triangles meet.
                const double margin = o.part == Part::Fillet ? -0.1 : kMargin;
                if (insideSpan(o.outline, areas[oi], pa, pb, margin, t0, t1)) bury(t0, t1);
            }
            std::sort(buried.begin(), buried.end());
            auto point = [&](double t) { return P{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; };
            double from = 0;
            auto shown = [&](double to) {
                if ((to - from) * len < 0.05) return;
                out.push_back(ribbon(point(from), point(to), kInk / 2));
                // Where the edge goes under another shape the two lines meet at an angle: a
                // round joint, so that no notch opens on its inner side.
                if (from > 0) out.push_back(dot(point(from), kInk / 2));
                if (to < 1) out.push_back(dot(point(to), kInk / 2));
            };
            for (const auto& [t0, t1] : buried) {
                if (t0 > from) shown(t0);
                from = std::max(from, t1);
            }
            if (from < 1) shown(1);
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

// The normal across a band, pointing down the screen: its shading runs along it, from the top
// side (0) to the underside (1).
P bandNormal(const Shape& s) {
    const double len = std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
    if (len < 1e-9) return {0, 1};
    P n{-(s.b.y - s.a.y) / len, (s.b.x - s.a.x) / len};
    if (n.y < 0) n = {-n.x, -n.y};
    return n;
}

// One fill of a piece's picture, in scene units, unclipped: the fill style is set by `begin`
// (in piece units), and `style` tells fills that look alike at every point (the earth's shading,
// one flat colour) from all others (-1).
struct Fill {
    Polygon poly;
    std::function<void(Graphics&)> begin;
    long style = -1;
    double minX = 0, maxX = 0;
    double left = 0;  // where the piece's picture of it starts
};

constexpr long kEarthStyle = 1L << 40;

// Where a piece meets its left neighbour, each of its fills is antialiased on that edge, and a fill
// cut there lets the fills beneath it show through its partly covered pixels: a faint line of earth
// across the road, of sky across the earth. So the fills that reach the edge start one step
// further right each, the topmost at the edge and the lowest furthest in, and the neighbour's
// picture reaches on under them, whole: on every pixel of the stair only the topmost fill there
// has a cut edge, over the same colours beneath. Fills alike share a step. Returns how far in the
// lowest one starts.
constexpr double kStair = 2;  // scene units: a device pixel at the smallest window

double stairFills(std::vector<Fill>& fills, double x0) {
    int step = 0;
    long above = -2;
    for (auto it = fills.rbegin(); it != fills.rend(); ++it) {
        it->left = x0;
        if (it->maxX <= x0 || it->minX >= x0 + (step + 1) * kStair) continue;
        if (above != -2 && (it->style < 0 || it->style != above)) ++step;
        it->left = x0 + step * kStair;
        above = it->style;
    }
    return step * kStair;
}

// Every fill of the ground over [x0, x1], in the order they are painted.
std::vector<Fill> groundFills(const Level& level, double x0, double x1) {
    std::vector<Fill> fills;
    auto add = [&](const Polygon& poly, long style, std::function<void(Graphics&)> begin) {
        if (!overlaps(poly, x0, x1)) return;
        Fill f{poly, std::move(begin), style};
        f.minX = 1e18, f.maxX = -1e18;
        for (const P& p : poly) f.minX = std::min(f.minX, p.x), f.maxX = std::max(f.maxX, p.x);
        fills.push_back(std::move(f));
    };
    // Earth is shaded down the whole stage, not per shape, so neighbouring earth reads as one
    // ground.
    auto earth = [&](const Polygon& poly) {
        add(poly, kEarthStyle, [&level](Graphics& g) {
            g.beginLinearGradientFill({{0.0, level.soil.top, 1.0}, {1.0, level.soil.bottom, 1.0}},
                                      Point{0, 220 - kStageBottom}, Point{0, 10});
        });
    };
    auto flat = [&](const Polygon& poly, int colour, double alpha) {
        add(poly, colour + (static_cast<long>(alpha * 255) << 24),
            [colour, alpha](Graphics& g) { g.beginFill(colour, alpha); });
    };
    // Earth inside a hump's rim, so it reads as a mound with a road over it; shaded as all the
    // earth, so the mound's foot runs into the ground without a seam.
    auto discCore = [&](const Shape& s) {
        Polygon inner;
        const double k = (s.radius - 14) / s.radius;
        for (const P& p : s.outline) {
            inner.push_back({s.a.x + (p.x - s.a.x) * k, s.a.y + (p.y - s.a.y) * k});
        }
        earth(inner);
    };
    auto shape = [&](const Shape& s, size_t i) {
        const Look look = lookOf(s.material);
        switch (s.part) {
            case Part::Earth:
                earth(s.outline);
                break;
            case Part::Disc:
                add(s.outline, -1, [&s, look, x0](Graphics& g) {
                    g.beginRadialGradientFill(
                        {{0.0, look.light, 1.0}, {1.0, look.dark, 1.0}},
                        Point{s.a.x - x0, s.a.y - s.radius * 0.4 - kStageBottom}, s.radius * 1.3);
                });
                discCore(s);
                break;
            case Part::Fillet:
                // The top layer's shading, turned round the joint's arc.
                add(s.outline, -1, [c = s.a, r = s.radius, look, x0](Graphics& g) {
                    const double depth = r + 18;
                    g.beginRadialGradientFill({{r / depth, look.light, 1.0},
                                               {(r + 6) / depth, look.mid, 1.0},
                                               {(r + 15.6) / depth, look.dark, 1.0}},
                                              Point{c.x - x0, c.y - kStageBottom}, depth);
                });
                return;
            case Part::Band: {
                // Shaded across the band, from its driving face to its underside. The material
                // is the top layer of the band; beneath it the band is earth, so a road reads as
                // a road laid on the ground, not as a pipe. On a bank the earth shows through
                // beneath it; a platform is a slab.
                const P n = bandNormal(s);
                const P c{(s.a.x + s.b.x) / 2 - x0, (s.a.y + s.b.y) / 2 - kStageBottom};
                const double under = s.onEarth ? 0.0 : 1.0;
                const int soilTop = darken(level.soil.top, 0.1), soilBottom = level.soil.bottom;
                add(s.onEarth ? s.slice : s.outline, -1,
                    [look, n, c, r = s.radius, under, soilTop, soilBottom](Graphics& g) {
                        g.beginLinearGradientFill({{0.0, look.light, 1.0},
                                                   {0.1, look.mid, 1.0},
                                                   {0.26, look.dark, 1.0},
                                                   {0.3, soilTop, under},
                                                   {1.0, soilBottom, under}},
                                                  Point{c.x - n.x * r, c.y - n.y * r},
                                                  Point{c.x + n.x * r, c.y + n.y * r});
                    });
                break;
            }
        }
        // Opaque: where a piece's stair lays a mark over the same mark of its neighbour, a
        // translucent one would show twice as strong.
        for (size_t k = 0; k < level.details[i].size(); ++k) {
            flat(level.details[i][k], level.detailColours[i][k], 1.0);
        }
    };
    auto pass = [&](auto wanted) {
        for (size_t i = 0; i < level.shapes.size(); ++i) {
            if (wanted(level.shapes[i])) shape(level.shapes[i], i);
        }
    };
    auto isEarth = [](const Shape& s) { return s.part == Part::Earth; };
    auto cores = [&] {
        for (const Shape& s : level.shapes) {
            if (s.part == Part::Disc) discCore(s);
        }
    };
    // The rounded joints in the notches where roads meet humps first: all that is solid is
    // painted over them, so that they show only where they fill the notch.
    for (size_t i = 0; i < level.shapes.size(); ++i) {
        // A joint's fan in one fill from its hub, so that no hairline shows between its
        // triangles.
        const Shape& s = level.shapes[i];
        if (s.part != Part::Fillet) continue;
        Polygon fan{s.outline[0], s.outline[1]};
        for (; i < level.shapes.size() && level.shapes[i].part == Part::Fillet &&
               level.shapes[i].a.x == s.a.x && level.shapes[i].a.y == s.a.y;
             ++i) {
            fan.push_back(level.shapes[i].outline[2]);
        }
        --i;
        Shape joint = s;
        joint.outline = fan;
        shape(joint, 0);
    }
    pass(isEarth);
    // The bodies of the roads on banks in the earth's own shading, so they are one with the
    // bank, round ends and all.
    for (const Shape& s : level.shapes) {
        if (s.part == Part::Band && s.onEarth) earth(s.outline);
    }
    // Humps and the walls of steps and pits stand in the ground: the earth painted over them
    // once more hides what of them is buried, so a hump is a dome and a step's riser shows
    // only its face above the lower road.
    pass([](const Shape& s) { return s.part == Part::Disc || s.standing; });
    // Where humps overlap in a wave, each one's rim runs on inside its neighbour: the cores
    // once more over all the rims keep only the outer edge of the wave.
    cores();
    pass(isEarth);
    // A road whose end lies on a hump's round hides the rim beneath its end, which then goes
    // under the road along its round.
    for (const Shape& s : level.shapes) {
        if (s.part == Part::Band && s.onEarth && s.onDisc) earth(s.outline);
    }
    // Over all of them the roads' top layers; last the platforms and the free walls, in front
    // of everything.
    pass([](const Shape& s) { return s.part == Part::Band && s.onEarth; });
    for (const Level::Cap& cap : level.caps) {
        // The top layer's shading across a band, turned round the joint.
        const Look look = lookOf(cap.material);
        add(cap.wedge, -1, [&cap, look, soilTop = darken(level.soil.top, 0.1), x0](Graphics& g) {
            g.beginRadialGradientFill({{0.4, soilTop, 0.0},
                                       {0.48, look.dark, 1.0},
                                       {0.8, look.mid, 1.0},
                                       {1.0, look.light, 1.0}},
                                      Point{cap.at.x - x0, cap.at.y - kStageBottom}, cap.radius);
        });
    }
    // A road that a hump rises through runs on inside it, out of sight.
    cores();
    pass([](const Shape& s) { return s.part == Part::Band && !s.onEarth && !s.standing; });
    // One fill per ribbon: neighbours overlap at their joints, and even-odd filling would punch
    // the overlaps out.
    for (const Polygon& r : level.ink) flat(r, pal::kInk, 1.0);
    return fills;
}

// The picture of the ground from x0 to `to`, a piece's origin at x0: its fills cut at their
// stair on the left (see stairFills) and at `to` on the right.
DrawingPtr groundPicture(std::vector<Fill> fills, double x0, double to) {
    return record([&](Graphics& g) {
        noInk(g);
        for (const Fill& f : fills) {
            Polygon c = ground::clipToSlab(f.poly, f.left, to);
            if (c.empty()) continue;
            for (P& p : c) p = {p.x - x0, p.y - kStageBottom};
            f.begin(g);
            polygon(g, c);
            g.endFill();
        }
    });
}

// How far into a piece that starts at x0 its lowest fill starts.
double stairDepth(const Level& level, double x0, double x1) {
    std::vector<Fill> fills = groundFills(level, x0, std::min(x1, x0 + 40));
    return stairFills(fills, x0);
}

// A piece's stretch, invisibly: the piece is as wide as the ground it stands for, whatever its
// picture reaches under its neighbour.
DrawingPtr stretchBox(double width) {
    return record([width](Graphics& g) {
        noInk(g);
        g.beginFill(0x000000, 0.0);
        g.drawRect(0, -kStageBottom, width, kStageBottom + 10);
        g.endFill();
    });
}

std::shared_ptr<const runtime::ClipDef> passDef(int n, const game::LevelData& data) {
    const Level level = buildLevel(n, data);
    runtime::ClipBuilder b("Pass" + std::to_string(n));
    b.frame();
    const std::vector<double> edges = pieceEdges(data);
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        const double x0 = edges[i], x1 = edges[i + 1];
        // Under the right neighbour as far as its stair goes, and a little more.
        const double to = i + 2 < edges.size() ? x1 + stairDepth(level, x1, edges[i + 2]) + 3 : x1;
        std::vector<Fill> fills = groundFills(level, x0, to);
        if (i > 0) stairFills(fills, x0);
        // A piece is its ground over whatever stands on it, so the road's top layer covers the
        // feet of the trees and signs.
        runtime::ClipBuilder piece("");
        piece.frame();
        if (DrawingPtr decor = decorDrawing(level, x0, x1)) {
            piece.place(runtime::Placement::shape(decor).named("decor"));
        }
        piece.place(runtime::Placement::shape(stretchBox(x1 - x0)).named("ground"));
        piece.place(
            runtime::Placement::shape(groundPicture(std::move(fills), x0, to)).named("bleed"));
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

std::shared_ptr<const runtime::Drawing> wholeGround(int n) {
    const Level level = buildLevel(n, game::levelData(n));
    const double end = pieceEdges(game::levelData(n)).back();
    return groundPicture(groundFills(level, 0, end), 0, end);
}

void registerScenery(runtime::Library& library) {
    for (const auto& d : sceneryDefs()) library.registerClip(d);
}

void registerLevelScenery(runtime::Library& library, int theme, const game::LevelData& data) {
    if (theme < 0 || theme >= game::levelCount) return;
    library.registerClip(passDef(theme, data));
}

}  // namespace rolvanes::art

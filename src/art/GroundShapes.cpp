#include "art/GroundShapes.hpp"

#include <algorithm>
#include <cmath>

namespace rolvanes::art::ground {
namespace {

using game::EntryKind;
using game::LevelData;
using game::LevelEntry;

// Sides per full turn of an arc: the chord of a 5° side of a radius-200 disc sags 0.2 px.
constexpr int kArcSides = 72;

struct Solid {
    bool disc;
    P a, b;
    double r;
    game::GroundMaterial material;
    double raise = 0;  // terrain: how far its random crust may stand above the chord
};

// Where a terrain piece's crust lies on average, piece by piece as the engine cuts it (coarser, the
// chain would miss the sag of the finer midpoints and lie some pixels high): each midpoint of the
// subdivision moves along the line's normal by 1.5 times its displacement on average (it moves by
// between one and two times it), and the displacement shrinks by the roughness at every depth.
void meanSubdivide(P a, P b, P normal, double displacement, int depth, std::vector<P>& out) {
    const double offset = -1.5 * displacement;
    const P m{(a.x + b.x) / 2 + normal.x * offset, (a.y + b.y) / 2 + normal.y * offset};
    if (depth >= game::terrainLevels) {
        out.push_back(m);
        out.push_back(b);
        return;
    }
    meanSubdivide(a, m, normal, displacement / game::terrainRoughness, depth + 1, out);
    meanSubdivide(m, b, normal, displacement / game::terrainRoughness, depth + 1, out);
}

std::vector<P> meanCrust(P a, P b, double displacement) {
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    const P normal{-(b.y - a.y) / len, (b.x - a.x) / len};
    std::vector<P> chain{a};
    meanSubdivide(a, b, normal, displacement, 0, chain);
    return chain;
}

std::vector<Solid> solids(const LevelData& level) {
    std::vector<Solid> out;
    for (const LevelEntry& e : level.entries) {
        const P a{e.a.x, e.a.y}, b{e.b.x, e.b.y};
        // A surface laid twice is one surface: drawn twice, each would find the other's end
        // joined to its own and cut its round end square.
        const bool twice = std::any_of(out.begin(), out.end(), [&](const Solid& o) {
            return e.kind == EntryKind::Surface && !o.disc && o.raise == 0 && o.r == e.radius &&
                   std::hypot(o.a.x - a.x, o.a.y - a.y) + std::hypot(o.b.x - b.x, o.b.y - b.y) <
                       1e-6;
        });
        if (twice) continue;
        switch (e.kind) {
            case EntryKind::Surface:
                out.push_back({false, a, b, e.radius, e.material});
                break;
            case EntryKind::Disc:
                out.push_back({true, a, a, e.radius, e.material});
                break;
            case EntryKind::Terrain:
                // The crust is random, new at every build: a raised one is drawn as a rise over
                // its chord about as high as its displacement lifts it, so the tank never
                // floats far above the rock; a sunken one, which the rise's convex outline cannot
                // follow, as the chain of bands along where its crust lies on average.
                if (e.displacement < 0) {
                    const std::vector<P> chain = meanCrust(a, b, e.displacement);
                    for (size_t i = 1; i < chain.size(); ++i) {
                        out.push_back(
                            {false, chain[i - 1], chain[i], e.radius, game::GroundMaterial::None});
                    }
                } else {
                    out.push_back({false, a, b, e.radius, game::GroundMaterial::None,
                                   e.displacement > 0 ? 1.6 * e.displacement : 0.0});
                }
                break;
            default:
                break;  // loose and moving things carry clips of their own
        }
    }
    return out;
}

// Top of a solid at x, or nothing.
bool topAt(const Solid& s, double x, double& top) {
    if (s.disc) {
        const double dx = x - s.a.x;
        if (std::fabs(dx) >= s.r) return false;
        top = s.a.y - std::sqrt(s.r * s.r - dx * dx);
        return true;
    }
    const double x0 = std::min(s.a.x, s.b.x), x1 = std::max(s.a.x, s.b.x);
    if (x < x0 - s.r || x > x1 + s.r) return false;
    // The least y of the capsule over x: the nearest point of the segment, then up by the
    // radius along the vertical (exact for the caps and for level pieces, and within a pixel for
    // the slopes of the levels).
    double best = 1e9;
    const double len = std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
    const int steps = std::max(1, static_cast<int>(len / 2));
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double px = s.a.x + (s.b.x - s.a.x) * t, py = s.a.y + (s.b.y - s.a.y) * t;
        const double dx = x - px;
        if (std::fabs(dx) > s.r) continue;
        best = std::min(best, py - std::sqrt(s.r * s.r - dx * dx));
    }
    if (best > 1e8) return false;
    top = best;
    return true;
}

Polygon circlePolygon(P c, double r) {
    Polygon p;
    for (int i = 0; i < kArcSides; ++i) {
        const double a = 2 * M_PI * i / kArcSides;
        p.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return p;
}

// The chord band of a raised terrain piece, its top arched by `raise` in the middle.
Polygon risePolygon(P a, P b, double r, double raise) {
    if (b.x < a.x) std::swap(a, b);
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    const P up{(b.y - a.y) / len, -(b.x - a.x) / len};
    Polygon p;
    constexpr int kSteps = 16;
    for (int i = 0; i <= kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        const double h = r + 4 * t * (1 - t) * raise;
        p.push_back({a.x + (b.x - a.x) * t + up.x * h, a.y + (b.y - a.y) * t + up.y * h});
    }
    p.push_back({b.x - up.x * r, b.y - up.y * r});
    p.push_back({a.x - up.x * r, a.y - up.y * r});
    return p;
}

Polygon capsulePolygon(P a, P b, double r) {
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    if (len < 1e-9) return circlePolygon(a, r);
    const double base = std::atan2(b.y - a.y, b.x - a.x);
    Polygon p;
    const int half = kArcSides / 2;
    // Round the far end from one side to the other, then the near end back again.
    for (int i = 0; i <= half; ++i) {
        const double t = base - M_PI / 2 + M_PI * i / half;
        p.push_back({b.x + r * std::cos(t), b.y + r * std::sin(t)});
    }
    for (int i = 0; i <= half; ++i) {
        const double t = base + M_PI / 2 + M_PI * i / half;
        p.push_back({a.x + r * std::cos(t), a.y + r * std::sin(t)});
    }
    return p;
}

void boxOf(Shape& s) {
    const size_t n = s.outline.size();
    s.edgeLength.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const P& a = s.outline[i];
        const P& b = s.outline[(i + 1) % n];
        s.edgeLength[i] = std::hypot(b.x - a.x, b.y - a.y);
    }
    s.minX = s.minY = 1e18;
    s.maxX = s.maxY = -1e18;
    for (const P& p : s.outline) {
        s.minX = std::min(s.minX, p.x);
        s.maxX = std::max(s.maxX, p.x);
        s.minY = std::min(s.minY, p.y);
        s.maxY = std::max(s.maxY, p.y);
    }
}

// Whether most of a surface has other ground well below it: then it is a platform over that
// ground, not the top of a bank of earth. The nearest ground beneath is what counts: a road that
// runs into a hump rising through it lies on earth, however deep the hump's foot.
bool hangsOverGround(const Solid& s, const std::vector<Solid>& all) {
    int over = 0;
    for (double t : {0.25, 0.5, 0.75}) {
        const double x = s.a.x + (s.b.x - s.a.x) * t;
        const double bottom = s.a.y + (s.b.y - s.a.y) * t + s.r;
        double nearest = 1e18;
        for (const Solid& o : all) {
            double top;
            if (&o != &s && topAt(o, x, top)) nearest = std::min(nearest, top);
        }
        if (nearest < 1e17 && nearest > bottom + 20) ++over;
    }
    return over >= 2;
}

// Whether another surface begins or ends where this one's end `p` is, or runs on through it (a
// ledge that starts on the face of a wall).
bool joined(P p, const Solid& self, const std::vector<Solid>& all) {
    for (const Solid& o : all) {
        if (&o == &self || o.disc) continue;
        const double dx = o.b.x - o.a.x, dy = o.b.y - o.a.y;
        const double len2 = dx * dx + dy * dy;
        const double t =
            len2 > 0 ? std::clamp(((p.x - o.a.x) * dx + (p.y - o.a.y) * dy) / len2, 0.0, 1.0) : 0;
        if (std::hypot(o.a.x + dx * t - p.x, o.a.y + dy * t - p.y) < 3) return true;
    }
    return false;
}

// Whether an upright surface's lower end is down in other ground: some other solid's top lies
// above that end somewhere across the wall's width.
bool footInGround(const Solid& s, const std::vector<Solid>& all) {
    const double foot = std::max(s.a.y, s.b.y);
    for (const Solid& o : all) {
        if (&o == &s) continue;
        for (double dx : {-0.5 * s.r, 0.0, 0.5 * s.r}) {
            double top;
            if (topAt(o, s.a.x + dx, top) && top <= foot) return true;
        }
    }
    return false;
}

// Where the round end of a band at `end` (radius r) meets a hump's round from above: the corner
// of the outline there, the hump's centre and radius. A corner buried in other ground is none.
struct Notch {
    P corner, disc;
    double discRadius;
};

bool notchAt(P end, double r, const Solid& self, const std::vector<Solid>& all, Notch& out) {
    for (const Solid& d : all) {
        if (!d.disc) continue;
        const double dx = d.a.x - end.x, dy = d.a.y - end.y, dist = std::hypot(dx, dy);
        if (dist >= d.r + r - 0.5 || dist <= d.r - r + 0.5) continue;
        // The crossing of the two rounds on the upper side.
        const double along = (dist * dist + r * r - d.r * d.r) / (2 * dist);
        const double h = std::sqrt(std::max(0.0, r * r - along * along));
        const P u{dx / dist, dy / dist};
        P c1{end.x + u.x * along - u.y * h, end.y + u.y * along + u.x * h};
        P c2{end.x + u.x * along + u.y * h, end.y + u.y * along - u.x * h};
        const P corner = c1.y < c2.y ? c1 : c2;
        if (corner.y > d.a.y) continue;  // below the hump's middle: in the ground
        // On the outline: inside no other solid (the band's own body included).
        bool buried = false;
        for (const Solid& o : all) {
            if (&o == &d) continue;
            if (&o == &self) {
                // Past the end's round, along the band: inside its body.
                const P other =
                    std::hypot(self.a.x - end.x, self.a.y - end.y) < 1e-9 ? self.b : self.a;
                const double len = std::hypot(other.x - end.x, other.y - end.y);
                const double t = ((corner.x - end.x) * (other.x - end.x) +
                                  (corner.y - end.y) * (other.y - end.y)) /
                                 len;
                if (t > 0.5) buried = true;
                continue;
            }
            double top;
            if (topAt(o, corner.x, top) && top < corner.y - 1) buried = true;
        }
        if (buried) continue;
        out = {corner, d.a, d.r};
        return true;
    }
    return false;
}

// A rounded joint in the notch where a band's end meets a hump's round: a fan of thin triangles
// from a point a little inside the ground to the joint's arc, so that each is convex and the
// outline follows the arc. The joint touches the hump and, beside it, the band's round end or,
// where that lies under the band's straight top, the top. Rounds that meet nearly flush need
// none; a sharp notch gets a smaller round, so that the joint never stands more than
// kFilletDepth above the solid ground, where no wheel reaches anyway.
constexpr double kFillet = 12, kFilletDepth = 5;

// The centre of the joint's round of radius `radius` and where it touches the band; false when
// the round does not fit.
bool filletCentre(P end, P other, double r, const Notch& n, double radius, P& c, P& touch) {
    const double len = std::hypot(other.x - end.x, other.y - end.y);
    const P dir{(other.x - end.x) / len, (other.y - end.y) / len};
    P up{dir.y, -dir.x};
    if (up.y > 0) up = {-up.x, -up.y};
    auto nearer = [&](P p, P q) {
        return std::hypot(p.x - n.corner.x, p.y - n.corner.y) <
                       std::hypot(q.x - n.corner.x, q.y - n.corner.y)
                   ? p
                   : q;
    };
    // Touching the band's round end.
    const double ra = r + radius, rb = n.discRadius + radius;
    const double dx = n.disc.x - end.x, dy = n.disc.y - end.y, dist = std::hypot(dx, dy);
    const double along = (dist * dist + ra * ra - rb * rb) / (2 * dist);
    const double h2 = ra * ra - along * along;
    if (h2 <= 0) return false;
    const double h = std::sqrt(h2);
    const P u{dx / dist, dy / dist};
    c = nearer({end.x + u.x * along - u.y * h, end.y + u.y * along + u.x * h},
               {end.x + u.x * along + u.y * h, end.y + u.y * along - u.x * h});
    touch = {end.x + (c.x - end.x) * r / ra, end.y + (c.y - end.y) * r / ra};
    if ((touch.x - end.x) * dir.x + (touch.y - end.y) * dir.y <= 0) return true;
    // Past the round, on the band's top: the centre on the line `radius` above it.
    const P w{end.x + up.x * ra - n.disc.x, end.y + up.y * ra - n.disc.y};
    const double b = w.x * dir.x + w.y * dir.y;
    const double disc = b * b - (w.x * w.x + w.y * w.y - rb * rb);
    if (disc < 0) return false;
    auto centreAt = [&](double t) {
        return P{end.x + up.x * ra + dir.x * t, end.y + up.y * ra + dir.y * t};
    };
    const double t1 = -b - std::sqrt(disc), t2 = -b + std::sqrt(disc);
    c = nearer(centreAt(t1), centreAt(t2));
    touch = {c.x - up.x * radius, c.y - up.y * radius};
    return (touch.x - end.x) * dir.x + (touch.y - end.y) * dir.y >= 0;
}

void addFillet(P end, P other, double r, const Notch& n, game::GroundMaterial material,
               std::vector<Shape>& out) {
    double radius = kFillet, depth = 0;
    P c, touch;
    for (int tries = 0; tries < 4; ++tries) {
        if (!filletCentre(end, other, r, n, radius, c, touch)) return;
        depth = std::hypot(n.corner.x - c.x, n.corner.y - c.y) - radius;
        if (depth <= kFilletDepth) break;
        radius *= kFilletDepth / depth * 0.95;
    }
    if (depth < 0.2 || depth > kFilletDepth) return;
    const double a0 = std::atan2(touch.y - c.y, touch.x - c.x);
    double a1 = std::atan2(n.disc.y - c.y, n.disc.x - c.x);
    while (a1 - a0 > M_PI) a1 -= 2 * M_PI;
    while (a0 - a1 > M_PI) a1 += 2 * M_PI;
    // The hub, inside the ground beyond the corner.
    const double away = std::hypot(n.corner.x - c.x, n.corner.y - c.y);
    const P hub{n.corner.x + (n.corner.x - c.x) / away * 2,
                n.corner.y + (n.corner.y - c.y) / away * 2};
    const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(a1 - a0) / (M_PI / 36))));
    auto arc = [&](int i) {
        const double t = a0 + (a1 - a0) * i / steps;
        return P{c.x + radius * std::cos(t), c.y + radius * std::sin(t)};
    };
    for (int i = 0; i < steps; ++i) {
        out.push_back({Part::Fillet, material, {hub, arc(i), arc(i + 1)}, c, c, radius});
    }
}

}  // namespace

Polygon clipAbove(const Polygon& in, P at, P normal, double offset) {
    auto side = [&](const P& p) {
        return (p.x - at.x) * normal.x + (p.y - at.y) * normal.y - offset;
    };
    Polygon out;
    const size_t n = in.size();
    for (size_t i = 0; i < n; ++i) {
        const P& p = in[i];
        const P& q = in[(i + 1) % n];
        const double sp = side(p), sq = side(q);
        if (sp >= 0) out.push_back(p);
        if ((sp >= 0) != (sq >= 0)) {
            const double t = sp / (sp - sq);
            out.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
        }
    }
    return out;
}

double solidTop(const LevelData& level, double x) {
    double best = kFloor;
    for (const Solid& s : solids(level)) {
        double top;
        if (topAt(s, x, top)) best = std::min(best, top);
    }
    return best;
}

namespace {
constexpr double kBankOverlap = 1.5;  // scene units, a pixel or more at every window size
}  // namespace

std::vector<Shape> levelShapes(const LevelData& level) {
    const std::vector<Solid> all = solids(level);
    std::vector<Shape> earth, discs, bands;
    for (const Solid& s : all) {
        if (s.disc) {
            Shape d{Part::Disc, s.material, circlePolygon(s.a, s.r), s.a, s.a, s.r};
            discs.push_back(d);
            if (s.a.y < kFloor) {
                earth.push_back({Part::Earth,
                                 s.material,
                                 {{s.a.x - s.r, s.a.y},
                                  {s.a.x - s.r, kFloor},
                                  {s.a.x + s.r, kFloor},
                                  {s.a.x + s.r, s.a.y}}});
            }
            continue;
        }
        bands.push_back(
            {Part::Band, s.material,
             s.raise > 0 ? risePolygon(s.a, s.b, s.r, s.raise) : capsulePolygon(s.a, s.b, s.r), s.a,
             s.b, s.r});
        const bool upright = std::fabs(s.b.x - s.a.x) < 1.0;
        if (upright) bands.back().standing = footInGround(s, all);
        if (upright || hangsOverGround(s, all)) continue;
        {
            // Where two surfaces meet in a dip, the material of each must not show inside the
            // other: only the slice above the earth's top carries it.
            Shape& band = bands.back();
            band.onEarth = true;
            const double len = std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
            P up{(s.b.y - s.a.y) / len, -(s.b.x - s.a.x) / len};
            if (up.y > 0) up = {-up.x, -up.y};
            band.slice = clipAbove(band.outline, s.a, up, s.r * 0.4);
            // Nor may it run on past a bend into the next surface: at a joined end the slice
            const P along{(s.b.x - s.a.x) / len, (s.b.y - s.a.y) / len};
            // stops square, a little past the joint, so that the two slices overlap there
            // instead of sharing the antialiased pixels of one line (a light seam across the
            // road).
            if (joined(s.a, s, all)) {
                band.slice = clipAbove(band.slice, s.a, along, -kBankOverlap);
            }
            if (joined(s.b, s, all)) {
                band.slice = clipAbove(band.slice, s.b, P{-along.x, -along.y}, -kBankOverlap);
            }
        }
        // The earth comes up to half-way into the band, under its top layer, and a little past
        // its ends, so that no sky shows where two slopes meet.
        P l = s.a.x < s.b.x ? s.a : s.b, r = s.a.x < s.b.x ? s.b : s.a;
        const double len = std::hypot(r.x - l.x, r.y - l.y);
        const P up{(r.y - l.y) / len, -(r.x - l.x) / len};  // the normal pointing up the screen
        const double lift = s.r * 0.5;
        // At a free end, out to where the band's round end crosses the earth's top, so the two
        // meet flush; where the next surface goes on, the band's own body closes the joint.
        const P along{(r.x - l.x) / len, (r.y - l.y) / len};
        // An end that rests on a hump's round reaches only as far as the corner where the two
        // meet: further, the earth would cover the hump's rim beside the road.
        auto reach = [&](P end, P outward) {
            if (joined(end, s, all)) return 0.0;
            Notch notch;
            if (!notchAt(end, s.r, s, all, notch)) return s.r * 0.866;
            bands.back().onDisc = true;
            const double to =
                (notch.corner.x - end.x) * outward.x + (notch.corner.y - end.y) * outward.y;
            return std::clamp(to, 0.0, s.r * 0.866);
        };
        const double reachL = reach(l, {-along.x, -along.y});
        const double reachR = reach(r, along);
        const P l0 = l, r0 = r;
        l = {l.x + up.x * lift - along.x * reachL, l.y + up.y * lift - along.y * reachL};
        r = {r.x + up.x * lift + along.x * reachR, r.y + up.y * lift + along.y * reachR};
        if (l.y >= kFloor && r.y >= kFloor) continue;
        // The sides go straight down from the surface's own ends (or beyond them), so the banks
        // of two surfaces that meet at a bend leave no slit between them.
        // Where two banks meet, each reaches a little under the other: side by side, both
        // edges would be antialiased on the same pixels and a faint line of sky would show.
        const double xl = std::min(l.x, l0.x) - (reachL == 0 ? kBankOverlap : 0);
        const double xr = std::max(r.x, r0.x) + (reachR == 0 ? kBankOverlap : 0);
        auto topAtX = [&](double x) {
            return std::min(kFloor, l.y + (x - l.x) * (r.y - l.y) / (r.x - l.x));
        };
        earth.push_back({Part::Earth,
                         s.material,
                         {{xl, topAtX(xl)}, {xl, kFloor}, {xr, kFloor}, {xr, topAtX(xr)}}});
    }
    std::vector<Shape> fillets;
    for (const Solid& s : all) {
        if (s.disc || s.raise > 0) continue;
        for (const auto& [end, other] : {std::pair{s.a, s.b}, std::pair{s.b, s.a}}) {
            Notch notch;
            if (notchAt(end, s.r, s, all, notch)) {
                addFillet(end, other, s.r, notch, s.material, fillets);
            }
        }
    }
    std::vector<Shape> out;
    for (auto* group : {&earth, &discs, &bands, &fillets}) {
        for (Shape& s : *group) {
            boxOf(s);
            out.push_back(std::move(s));
        }
    }
    return out;
}

Polygon clipToSlab(const Polygon& poly, double x0, double x1) {
    auto clip = [](const Polygon& in, double edge, bool keepAbove) {
        Polygon out;
        const size_t n = in.size();
        for (size_t i = 0; i < n; ++i) {
            const P& p = in[i];
            const P& q = in[(i + 1) % n];
            const bool pin = keepAbove ? p.x >= edge : p.x <= edge;
            const bool qin = keepAbove ? q.x >= edge : q.x <= edge;
            if (pin) out.push_back(p);
            if (pin != qin) {
                const double t = (edge - p.x) / (q.x - p.x);
                out.push_back({edge, p.y + (q.y - p.y) * t});
            }
        }
        return out;
    };
    Polygon r = clip(poly, x0, true);
    if (r.size() < 3) return {};
    r = clip(r, x1, false);
    if (r.size() < 3) return {};
    return r;
}

bool insideBy(const Shape& s, P p, double margin) {
    if (p.x < s.minX + margin || p.x > s.maxX - margin || p.y < s.minY + margin ||
        p.y > s.maxY - margin)
        return false;
    // Convex: inside when on the same side of every edge, by the margin.
    const size_t n = s.outline.size();
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        const P& a = s.outline[i];
        const P& b = s.outline[(i + 1) % n];
        const double ex = b.x - a.x, ey = b.y - a.y;
        const double len = s.edgeLength[i];
        if (len < 1e-12) continue;
        const double d = (ex * (p.y - a.y) - ey * (p.x - a.x)) / len;
        const int side = d > margin ? 1 : (d < -margin ? -1 : 0);
        if (side == 0) return false;
        if (sign == 0) sign = side;
        if (side != sign) return false;
    }
    return true;
}

}  // namespace rolvanes::art::ground

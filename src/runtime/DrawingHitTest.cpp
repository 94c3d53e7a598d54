// Point-in-picture for clicks: curves and round shapes are flattened into short segments; each
// fill counts ray crossings (even-odd, as fills are painted), each stroke measures distance.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/Graphics.hpp"

namespace runtime {
namespace {

constexpr int CURVE_STEPS = 16;
// The ring's corners lie on the true circle, so the middle of each side falls inside it by radius
// * (1 - cos(pi / 32)), about 0.48 units at a radius of 100.
constexpr int ROUND_STEPS = 32;
constexpr double MIN_HIT_HALF_WIDTH = 0.5;  // a hairline is still one pixel to click

double distanceToSegment(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // A zero-length segment would divide by zero, so t stays 0 and the result is the distance to
    // a.
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    // Keeps the nearest point between the ends: with a = (0, 0), b = (10, 0) and p = (12, 0), t is
    // 1.2 before the clamp and the distance comes out as 2, not 0.
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

class Walker {
  public:
    explicit Walker(Point p) : p_(p) {}

    bool hit = false;

    void lineStyle(double halfWidth) { half_ = halfWidth; }
    void beginFill(bool filled) {
        // Settles a fill that is still open, so its crossings do not leak into the new one. It
        // also leaves start_ at the pen, which is where the new fill begins.
        endFill();
        filling_ = filled;
    }
    void endFill() {
        // The closing edge has to be counted before the parity is read. One crossing means inside;
        // two, as in the hole of a ring within a ring, mean outside.
        closeSubpath();
        if (filling_ && (crossings_ & 1)) hit = true;
        filling_ = false;
        crossings_ = 0;
    }
    void moveTo(Point q) {
        closeSubpath();
        pen_ = start_ = q;
    }
    void lineTo(Point q, bool stroke = true) {
        edge(pen_, q, stroke);
        pen_ = q;
    }
    void curveTo(Point c, Point a) {
        // Copied because lineTo moves pen_ on every step. At the last step t is 1 and u is 0, so
        // the pen ends on the anchor itself.
        const Point p0 = pen_;
        for (int i = 1; i <= CURVE_STEPS; ++i) {
            const double t = double(i) / CURVE_STEPS, u = 1 - t;
            lineTo({u * u * p0.x + 2 * u * t * c.x + t * t * a.x,
                    u * u * p0.y + 2 * u * t * c.y + t * t * a.y});
        }
    }
    void cubicTo(Point c1, Point c2, Point a) {
        const Point p0 = pen_;
        for (int i = 1; i <= CURVE_STEPS; ++i) {
            const double t = double(i) / CURVE_STEPS, u = 1 - t;
            const double k0 = u * u * u, k1 = 3 * u * u * t, k2 = 3 * u * t * t, k3 = t * t * t;
            lineTo({k0 * p0.x + k1 * c1.x + k2 * c2.x + k3 * a.x,
                    k0 * p0.y + k1 * c1.y + k2 * c2.y + k3 * a.y});
        }
    }
    // A closed ring of points, its own subpath; the pen is left as it was.
    template <class F>
    void ring(int n, F pointAt) {
        closeSubpath();
        const Point savedPen = pen_, savedStart = start_;
        Point prev = pointAt(0);
        for (int i = 1; i <= n; ++i) {
            // The modulo brings the last edge back to pointAt(0) exactly, so rounding cannot leave
            // a gap for the ray to slip through.
            const Point q = pointAt(i % n);
            edge(prev, q, true);
            prev = q;
        }
        pen_ = savedPen;
        start_ = savedStart;
    }

  private:
    void closeSubpath() {
        // Fills close an open subpath with a straight edge; lines do not.
        if (filling_ && (pen_.x != start_.x || pen_.y != start_.y)) edge(pen_, start_, false);
        start_ = pen_;
    }
    void edge(Point a, Point b, bool stroke) {
        // The test is half-open: a vertex exactly at p_.y counts as not below it, so two edges
        // passing through it add one crossing, not two. Horizontal edges fail the test, which
        // keeps the division below away from zero.
        if (filling_ && ((a.y > p_.y) != (b.y > p_.y))) {
            // The ray runs towards larger x. For the edge (0, 0) to (10, 10) and the point (2, 4),
            // xCross is 4 and the crossing counts; for (6, 4) it does not.
            const double xCross = a.x + (p_.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p_.x < xCross) ++crossings_;
        }
        if (stroke && half_ >= 0 &&
            distanceToSegment(p_, a, b) <= std::max(half_, MIN_HIT_HALF_WIDTH))
            hit = true;
    }

    Point p_;
    Point pen_, start_;
    // Negative means no line is set; 0 is a hairline and is still tested.
    double half_ = -1;
    bool filling_ = false;
    int crossings_ = 0;
};

}  // namespace

bool Drawing::hitTest(Point p) const {
    // Cheap rejection before any curve is flattened.
    if (!hasPaint_ || !bounds_.containsPoint(p)) return false;
    Walker w(p);
    for (const GraphicsCommand& c : commands_) {
        const double* v = c.v;
        switch (c.op) {
            case GraphicsOp::LineStyle:
                // A negative colour switches the line off. Otherwise the width is halved, so a
                // width of 6 hits up to 3 units either side of the path.
                w.lineStyle(c.colour < 0 ? -1 : v[0] / 2);
                break;
            case GraphicsOp::BeginFill:
                // A negative colour still ends the previous fill but starts none.
                w.beginFill(c.colour >= 0);
                break;
            case GraphicsOp::BeginGradientFill:
                w.beginFill(true);
                break;
            case GraphicsOp::EndFill:
                w.endFill();
                break;
            case GraphicsOp::MoveTo:
                w.moveTo({v[0], v[1]});
                break;
            case GraphicsOp::LineTo:
                w.lineTo({v[0], v[1]});
                break;
            case GraphicsOp::CurveTo:
                w.curveTo({v[0], v[1]}, {v[2], v[3]});
                break;
            case GraphicsOp::CubicCurveTo:
                w.cubicTo({v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]});
                break;
            case GraphicsOp::DrawCircle:
                w.ring(ROUND_STEPS, [&](int i) {
                    const double a = 2 * std::numbers::pi * i / ROUND_STEPS;
                    return Point{v[0] + v[2] * std::cos(a), v[1] + v[2] * std::sin(a)};
                });
                break;
            case GraphicsOp::DrawEllipse:
                w.ring(ROUND_STEPS, [&](int i) {
                    const double a = 2 * std::numbers::pi * i / ROUND_STEPS;
                    // v[0] and v[1] are the corner of the ellipse's box, not its centre: a cosine
                    // of -1 gives v[0] and a cosine of 1 gives v[0] + v[2].
                    return Point{v[0] + v[2] / 2 * (1 + std::cos(a)),
                                 v[1] + v[3] / 2 * (1 + std::sin(a))};
                });
                break;
            case GraphicsOp::DrawRect:
                // Walks the corners in order round the box: {10, 20, 30, 40} gives (10, 20), (40,
                // 20), (40, 60), (10, 60).
                w.ring(4, [&](int i) {
                    return Point{v[0] + ((i == 1 || i == 2) ? v[2] : 0),
                                 v[1] + (i >= 2 ? v[3] : 0)};
                });
                break;
            case GraphicsOp::DrawRoundRect: {
                // Four quarter ellipses, each CORNER_STEPS long, corner radii capped at half
                // the sides.
                constexpr int CORNER_STEPS = 8;
                // v[4] is a full ellipse width, so 20 gives a radius of 10; on a side of 100, a
                // value of 300 is capped at 50.
                const double rx = std::min(std::abs(v[4]) / 2, std::abs(v[2]) / 2);
                const double ry = std::min(std::abs(v[5]) / 2, std::abs(v[3]) / 2);
                // Sorted so that a negative width or height gives the same outline as the positive
                // box it covers.
                const double l = std::min(v[0], v[0] + v[2]), r = std::max(v[0], v[0] + v[2]);
                const double t = std::min(v[1], v[1] + v[3]), b = std::max(v[1], v[1] + v[3]);
                // The order matches the growing angle with y pointing down: bottom right, bottom
                // left, top left, top right.
                const Point centres[4] = {
                    {r - rx, b - ry}, {l + rx, b - ry}, {l + rx, t + ry}, {r - rx, t + ry}};
                // Each corner yields both of its end points, 9 in all. Points 8 and 9 share the
                // angle pi / 2 but use different centres, so the edge between them is the straight
                // bottom side.
                w.ring(4 * (CORNER_STEPS + 1), [&](int i) {
                    const int corner = i / (CORNER_STEPS + 1), step = i % (CORNER_STEPS + 1);
                    const double a = std::numbers::pi / 2 * (corner + double(step) / CORNER_STEPS);
                    return Point{centres[corner].x + rx * std::cos(a),
                                 centres[corner].y + ry * std::sin(a)};
                });
                break;
            }
        }
        // Later commands cannot undo a hit. Strokes show up here at once, fills when they are
        // closed.
        if (w.hit) return true;
    }
    // A fill left open at the end of the list is closed and counted here.
    w.endFill();
    return w.hit;
}

}  // namespace runtime

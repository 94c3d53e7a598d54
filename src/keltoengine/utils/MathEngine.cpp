#include "keltoengine/utils/MathEngine.hpp"

#include <algorithm>
#include <cmath>

#include "keltoengine/utils/Line.hpp"

namespace keltoengine {

// atan2 of point 1 minus point 2, lifted into [0, 2pi), minus 180 degrees: the direction from
// point 1 to point 2, where the -x direction (and two equal points) come out as -180. Testing
// the angle rather than dy also lifts the -pi that atan2 gives for a dy of negative zero.
double MathEngine::getAngle(double x1, double y1, double x2, double y2) {
    const double dx = x1 - x2;
    const double dy = y1 - y2;
    double a = std::atan2(dy, dx);
    if (a < 0) a += 2 * std::numbers::pi;
    return a / (std::numbers::pi / 180) - 180;
}

int MathEngine::pointToLineDirection(const MyVector& p, const MyVector& a, const MyVector& b) {
    const double c = (a.x - p.x) * (b.y - a.y) - (a.y - p.y) * (b.x - a.x);
    if (c > 0) return 1;
    if (c < 0) return -1;
    return 0;
}

// t = (d perp n) / (v perp n) with n the normal of v, which is (d . v) / (v . v). A segment of
// zero length projects everything onto its start.
double MathEngine::closestPointOnSegment(const MyVector& p, const MyVector& a, const MyVector& b,
                                         bool clamp) {
    const double vx = b.x - a.x;
    const double vy = b.y - a.y;
    const double vv = vx * vx + vy * vy;
    double t = vv == 0 ? 0 : ((p.x - a.x) * vx + (p.y - a.y) * vy) / vv;
    if (clamp) t = std::clamp(t, 0.0, 1.0);
    return t;
}

double MathEngine::closestPointOnLine(const MyVector& p, const Line& line, bool clamp) {
    return closestPointOnSegment(p, *line.vectorA, *line.vectorB, clamp);
}

MyVector MathEngine::closestPointOnLineVector(const MyVector& p, const Line& line, bool clamp) {
    return line.pointOnLine(closestPointOnLine(p, line, false), clamp);
}

namespace {

bool sameOrOpposite(const MyVector& u, const MyVector& w) {
    return (u.x == w.x && u.y == w.y) || (u.x == -w.x && u.y == -w.y);
}

}  // namespace

std::optional<IntersectionData> MathEngine::linesIntersection(const MyVector& a1,
                                                              const MyVector& b1,
                                                              const MyVector& a2,
                                                              const MyVector& b2) {
    const MyVector u{b1.x - a1.x, b1.y - a1.y};
    const MyVector w{b2.x - a2.x, b2.y - a2.y};
    if (sameOrOpposite(u, w)) return std::nullopt;
    const MyVector d{a2.x - a1.x, a2.y - a1.y};
    const double den = u.perp(w);
    if (den == 0) return std::nullopt;
    return IntersectionData{d.perp(w) / den, d.perp(u) / den};
}

std::optional<IntersectionData> MathEngine::linesIntersection(const Line& l1, const Line& l2) {
    return linesIntersection(*l1.vectorA, *l1.vectorB, *l2.vectorA, *l2.vectorB);
}

std::optional<MyVector> MathEngine::linesIntersectionVector(const Line& l1, const Line& l2) {
    const auto id = linesIntersection(l1, l2);
    if (!id) return std::nullopt;
    if (id->t1 < 0 || id->t1 > 1 || id->t2 < 0 || id->t2 > 1) return std::nullopt;
    const MyVector& a1 = *l1.vectorA;
    const MyVector& b1 = *l1.vectorB;
    return MyVector{a1.x + (b1.x - a1.x) * id->t1, a1.y + (b1.y - a1.y) * id->t1};
}

// Collinear segments (a zero cross product) count as not crossing.
bool MathEngine::linesIntersectionBool(const Line& l1, const Line& l2) {
    const auto id = linesIntersection(l1, l2);
    if (!id) return false;
    return !(id->t1 < 0 || id->t1 > 1 || id->t2 < 0 || id->t2 > 1);
}

// Crossing segments meet at one point. Otherwise the closest pair always has an end point of
// one segment in it, so the four end-to-segment projections are the only candidates. Ties go to
// the later candidate, which the collision code relies on for reproducible results.
std::optional<ClosestPoints> MathEngine::closestPointsOnLines(const MyVector& a1,
                                                              const MyVector& b1,
                                                              const MyVector& a2,
                                                              const MyVector& b2) {
    const auto id = linesIntersection(a1, b1, a2, b2);
    if (!id) return std::nullopt;
    if (id->t1 >= 0 && id->t1 <= 1 && id->t2 >= 0 && id->t2 <= 1) {
        const MyVector x = Line::pointOnSegment(a1, b1, id->t1, false);
        return ClosestPoints{x, x, true, false};
    }
    const auto project = [](const MyVector& p, const MyVector& a, const MyVector& b) {
        return Line::pointOnSegment(a, b, closestPointOnSegment(p, a, b, false), true);
    };
    const MyVector pA = project(a1, a2, b2);
    const MyVector pB = project(b1, a2, b2);
    const MyVector pC = project(a2, a1, b1);
    const MyVector pD = project(b2, a1, b1);
    const double d[4] = {a1.distanceSquaredTo(pA), b1.distanceSquaredTo(pB),
                         a2.distanceSquaredTo(pC), b2.distanceSquaredTo(pD)};
    const double m = std::min(std::min(d[0], d[1]), std::min(d[2], d[3]));
    int choice = 0;
    for (int i = 0; i < 4; ++i) {
        if (d[i] == m) choice = i;
    }
    switch (choice) {
        case 0:
            return ClosestPoints{a1, pA, false, true};
        case 1:
            return ClosestPoints{b1, pB, false, true};
        case 2:
            return ClosestPoints{pC, a2, false, false};
        default:
            return ClosestPoints{pD, b2, false, false};
    }
}

std::optional<ClosestPoints> MathEngine::closestPointsOnLines(const Line& l1, const Line& l2) {
    return closestPointsOnLines(*l1.vectorA, *l1.vectorB, *l2.vectorA, *l2.vectorB);
}

// The cosine is clamped: rounding can push the dot product of two unit vectors just past 1,
// and acos would then give not-a-number for two parallel vectors.
double MathEngine::angleBetweenVectors(MyVector& u, MyVector& w, bool full) {
    const double c = u.perp(w);
    u.normalize();
    w.normalize();
    const double angle = std::acos(std::clamp(u.dot(w), -1.0, 1.0)) * 180 / std::numbers::pi;
    if (full && c < 0) return 360 - angle;
    return angle;
}

}  // namespace keltoengine

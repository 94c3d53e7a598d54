#pragma once

// Stateless geometry of the engine. Angles follow the conventions of MyVector.hpp: getAngle
// gives direction angles in [-180, 180), where the -x direction and two equal points give -180.
// Functions that may find nothing return an empty optional.

#include <numbers>
#include <optional>

#include "keltoengine/core/MyVector.hpp"
#include "keltoengine/utils/IntersectionData.hpp"

namespace keltoengine {

class Line;

// The closest points of two segments. When the segments cross, c1 and c2 are the crossing
// point and `crossing` is set; otherwise one of them is an end point of its segment (`endOfFirst`
// tells which segment it belongs to). Results are values: changing them moves nothing.
struct ClosestPoints {
    MyVector c1;  // on the first segment
    MyVector c2;  // on the second segment
    bool crossing = false;
    bool endOfFirst = false;
};

class MathEngine {
  public:
    static constexpr double toDeg = 180 / std::numbers::pi;
    static constexpr double toRad = std::numbers::pi / 180;

    // Direction angle from point 1 to point 2.
    static double getAngle(double x1, double y1, double x2, double y2);
    // 1, -1 or 0: the side of the directed line a->b on which p lies (1 below a left-to-right
    // line on screen).
    static int pointToLineDirection(const MyVector& p, const MyVector& a, const MyVector& b);

    // Parameter of the projection of p on the line (0 at vectorA, 1 at vectorB).
    static double closestPointOnLine(const MyVector& p, const Line& line, bool clamp = false);
    static double closestPointOnSegment(const MyVector& p, const MyVector& a, const MyVector& b,
                                        bool clamp = false);
    static MyVector closestPointOnLineVector(const MyVector& p, const Line& line,
                                             bool clamp = true);

    // Crossing of the two infinite lines; nothing when they are parallel.
    static std::optional<IntersectionData> linesIntersection(const Line& l1, const Line& l2);
    static std::optional<IntersectionData> linesIntersection(const MyVector& a1, const MyVector& b1,
                                                             const MyVector& a2,
                                                             const MyVector& b2);
    // Crossing point of the two segments, or nothing.
    static std::optional<MyVector> linesIntersectionVector(const Line& l1, const Line& l2);
    static bool linesIntersectionBool(const Line& l1, const Line& l2);

    // Closest points of two segments; nothing for parallel segments. On a tie between end-point
    // candidates the later one wins (B2 over A2 over B1 over A1).
    static std::optional<ClosestPoints> closestPointsOnLines(const Line& l1, const Line& l2);
    static std::optional<ClosestPoints> closestPointsOnLines(const MyVector& a1, const MyVector& b1,
                                                             const MyVector& a2,
                                                             const MyVector& b2);

    // Angle from u to w in degrees; with full, the clockwise turn in [0, 360). Normalizes both
    // arguments in place.
    static double angleBetweenVectors(MyVector& u, MyVector& w, bool full = true);
};

}  // namespace keltoengine

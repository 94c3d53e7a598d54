/*
 * Derives length, normal and points of a segment from its two shared end vectors, and draws it.
 * Results are recomputed on each call, so moved ends count at once; the stored copies only record
 * the latest answer.
 */
#include "keltoengine/utils/Line.hpp"

#include <utility>

#include "keltoengine/graphics/DrawingContext.hpp"

namespace keltoengine {

Line::Line(std::shared_ptr<MyVector> a, std::shared_ptr<MyVector> b)
    : vectorA(std::move(a)), vectorB(std::move(b)) {}

double Line::distance() {
    lastDistance = vector().getMagnitude();
    return lastDistance;
}

void Line::addVector(const MyVector& v) {
    vectorA->add(v);
    vectorB->add(v);
}

MyVector Line::pointOnSegment(const MyVector& a, const MyVector& b, double t, bool clamp) {
    if (clamp) {
        if (t <= 0) return a;
        if (t >= 1) return b;
    }
    // Returning the ends directly avoids rounding in the formula below. Unclamped, t = 1.5 lands
    // half a length beyond b.
    if (t == 0) return a;
    if (t == 1) return b;
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// A zero-length line has no direction; its normal is left zero instead of not-a-number.
const MyVector& Line::getNormal() {
    const MyVector v = vector();
    const double m = v.getMagnitude();
    // For v = (3, 4), m is 5 and the normal (-0.8, 0.6).
    lastNormal = m == 0 ? MyVector{} : MyVector{-v.y / m, v.x / m};
    hasLastNormal = true;
    return lastNormal;
}

void Line::render(DrawingContext& g) const {
    g.lineStyle(1, 0xCC0000);
    g.moveTo(vectorA->x, vectorA->y);
    g.lineTo(vectorB->x, vectorB->y);
}

}  // namespace keltoengine

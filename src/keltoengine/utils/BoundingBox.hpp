#pragma once

// An axis-aligned box in stage pixels (y down), as a plain value: the walls an assembly keeps its
// particles within (setBounds, and the bounds pass when boundsCollisions is on; a new world's
// box is 0, 0 .. 700, 500). Collision objects keep their own boxes as minX .. maxY fields,
// refreshed by updateBoundingBox(), not as one of these.

#include <string>

namespace keltoengine {

// Plain axis-aligned box in stage pixels. No ordering of min and max is enforced.
struct BoundingBox {
    double minX = 0;
    double minY = 0;
    double maxX = 0;
    double maxY = 0;

    constexpr BoundingBox() = default;
    constexpr BoundingBox(double minX_, double minY_, double maxX_, double maxY_)
        : minX(minX_), minY(minY_), maxX(maxX_), maxY(maxY_) {}

    // "BoundingBox: minX,minY,maxX,maxY"
    std::string toString() const;
};

}  // namespace keltoengine

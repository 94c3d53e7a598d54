#pragma once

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

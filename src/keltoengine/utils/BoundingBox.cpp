/*
 * Formats a box as one line of text, passing each edge through formatNumber.
 */
#include "keltoengine/utils/BoundingBox.hpp"

#include "keltoengine/core/MyVector.hpp"

namespace keltoengine {

std::string BoundingBox::toString() const {
    return "BoundingBox: " + formatNumber(minX) + "," + formatNumber(minY) + "," +
           formatNumber(maxX) + "," + formatNumber(maxY);
}

}  // namespace keltoengine

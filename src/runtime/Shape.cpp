/*
 * Answers hit tests and bounds from the shape's own drawing alone, with strokes counted on
 * request.
 */
#include "runtime/Shape.hpp"

namespace runtime {

bool Shape::hitsOwnGeometry(Point local) const {
    return graphics_.drawing().hitTest(local);
}

Rectangle Shape::ownBounds(bool withStrokes) const {
    const Drawing& d = graphics_.drawing();
    return withStrokes ? d.bounds() : d.shapeBounds();
}

}  // namespace runtime

/*
 * Hit-tests and measures the sprite's own drawing alone; its children are no part of either
 * answer.
 */
#include "runtime/Sprite.hpp"

namespace runtime {

bool Sprite::hitsOwnGeometry(Point local) const {
    return graphics_.drawing().hitTest(local);
}

Rectangle Sprite::ownBounds(bool withStrokes) const {
    const Drawing& d = graphics_.drawing();
    return withStrokes ? d.bounds() : d.shapeBounds();
}

}  // namespace runtime

/*
 * Turns an object's parent-relative position into stage space and from there into another object's
 * space. Reparenting builds on both steps, so the object stays put on the stage.
 */
#include "game/Library/PlaceConversion.hpp"

#include <cassert>

namespace rolvanes::game {

runtime::Point PlaceConversion::GetGlobal(const runtime::DisplayObject& object) {
    const runtime::DisplayObjectContainer* parent = object.parent();
    assert(parent && "GetGlobal needs an object that is in a container");
    return parent->localToGlobal(runtime::Point{object.x, object.y});
}

runtime::Point PlaceConversion::GetLocal(const runtime::DisplayObject& object,
                                         const runtime::DisplayObject& space) {
    return space.globalToLocal(GetGlobal(object));
}

void PlaceConversion::Shift(const std::shared_ptr<runtime::DisplayObject>& object,
                            runtime::DisplayObjectContainer& newParent) {
    // Worked out before addChild, because afterwards parent() is newParent and the old x and y
    // would be read in the wrong space.
    const runtime::Point local = GetLocal(*object, newParent);
    object->x = local.x;
    object->y = local.y;
    newParent.addChild(object);
}

}  // namespace rolvanes::game

// Conversions of a display object's position between coordinate spaces. Positions are the
// object's own (x, y), which are in its parent's space; "global" is stage space.
#pragma once

#include "runtime/DisplayObject.hpp"
#include "runtime/DisplayObjectContainer.hpp"
#include "runtime/Geometry.hpp"

#include <memory>

namespace rolvanes::game {

class PlaceConversion {
  public:
    // The object's position in stage coordinates. The object must have a parent.
    static runtime::Point GetGlobal(const runtime::DisplayObject& object);
    // The object's stage position, expressed in the local coordinates of `space`.
    static runtime::Point GetLocal(const runtime::DisplayObject& object,
                                   const runtime::DisplayObject& space);
    // Moves `object` under `newParent` so that it keeps its place on the screen.
    static void Shift(const std::shared_ptr<runtime::DisplayObject>& object,
                      runtime::DisplayObjectContainer& newParent);
};

}  // namespace rolvanes::game

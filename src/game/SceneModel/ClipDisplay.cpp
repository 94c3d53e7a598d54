/*
 * Refuses a null display object with an exception, because the adapter's accessors dereference
 * their pointer without checking it.
 */
#include "game/SceneModel/ClipDisplay.hpp"

#include <stdexcept>

namespace rolvanes::game {

std::shared_ptr<ClipDisplay> ClipDisplay::of(std::shared_ptr<runtime::DisplayObject> display) {
    if (!display) throw std::invalid_argument("ClipDisplay needs a display object to move");
    return std::make_shared<ClipDisplay>(std::move(display));
}

}  // namespace rolvanes::game

/*
 * Handles the click with a trace line alone; no page opens.
 */
#include "game/LikeYesClip.hpp"

#include "runtime/Trace.hpp"

namespace rolvanes::game {

void LikeYesClip::onClick() {
    runtime::trace("yes button");
}

}  // namespace rolvanes::game

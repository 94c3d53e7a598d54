/*
 * A click traces first, then asks the bridge; a std::exception from either bridge call ends in a
 * second trace.
 */
#include "game/MoreGamesClip.hpp"

#include <exception>

#include "game/MyInterface.hpp"
#include "runtime/Trace.hpp"

namespace rolvanes::game {

void MoreGamesClip::onClick() {
    runtime::trace("more games");
    try {
        MyInterface::instance().moreGame();
    } catch (const std::exception&) {
        runtime::trace("more");
    }
}

}  // namespace rolvanes::game

/*
 * Binds a library symbol to the event name its pickup reports.
 */
#include "game/Bomb.hpp"

#include "game/GameEvents.hpp"

namespace rolvanes::game {

Bomb::Bomb() : PropClip(symbolDef("Bomb")) {}

const char* Bomb::pickupEvent() const {
    return GameEvent::getBomb;
}

}  // namespace rolvanes::game

/*
 * Supplies PropClip with the artwork symbol and the event name for a pickup.
 */
#include "game/Jerrican.hpp"

#include "game/GameEvents.hpp"

namespace rolvanes::game {

Jerrican::Jerrican() : PropClip(symbolDef("Jerrican")) {}

const char* Jerrican::pickupEvent() const {
    return GameEvent::getJerrican;
}

}  // namespace rolvanes::game

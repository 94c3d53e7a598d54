/*
 * Binds the star prop to its library symbol and pickup event.
 */
#include "game/Star.hpp"

#include "game/GameEvents.hpp"

namespace rolvanes::game {

Star::Star() : PropClip(symbolDef("Star")) {}

const char* Star::pickupEvent() const {
    return GameEvent::getStar;
}

}  // namespace rolvanes::game

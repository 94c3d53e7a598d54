// A bomb prop: the game flow takes 10 health from the tank on "getBomb".
#pragma once

#include "game/SceneDisplay/PropClip.hpp"

namespace rolvanes::game {

class Bomb final : public PropClip {
  public:
    // An instance of the library symbol "Bomb".
    Bomb();
    const char* pickupEvent() const override;
};

}  // namespace rolvanes::game

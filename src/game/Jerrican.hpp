// A fuel-can prop: the game flow gives the tank 20 health back on "getJerrican".
#pragma once

#include "game/SceneDisplay/PropClip.hpp"

namespace rolvanes::game {

class Jerrican final : public PropClip {
  public:
    // An instance of the library symbol "Jerrican".
    Jerrican();
    const char* pickupEvent() const override;
};

}  // namespace rolvanes::game

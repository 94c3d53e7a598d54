// A star prop: one more star towards the level's score, counted by the game flow on "getStar".
#pragma once

#include "game/SceneDisplay/PropClip.hpp"

namespace rolvanes::game {

class Star final : public PropClip {
  public:
    // An instance of the library symbol "Star".
    Star();
    const char* pickupEvent() const override;
};

}  // namespace rolvanes::game

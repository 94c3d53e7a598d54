// One scenery tile: a container holding one piece of a level's scenery symbol.
//
// A tile's origin sits on the bottom edge of the stage (y = StageHeight) and its piece is drawn
// upwards from its own y = 0, so tiles placed side by side line up along the bottom. A piece's
// child named "bleed" (its picture) reaches on under its right neighbour (so that no seam shows
// where they meet) and is not part of the stretch the tile stands for.
#pragma once

#include <memory>

#include "runtime/Sprite.hpp"

namespace rolvanes::game {

class IGameBase;

class SceneTitle final : public runtime::Sprite {
  public:
    // Makes `piece` the tile's only child, at y 0 (its x stays as drawn). Throws
    // std::logic_error before SceneDisplay::Initialize.
    explicit SceneTitle(std::shared_ptr<runtime::DisplayObject> piece);
    ~SceneTitle() override;

    // The piece's place in the level symbol's child order, 0 for the leftmost; -1 unset.
    int ID = -1;

    // Puts `other` beside this tile on the bottom edge of the stage: left of it (`toTheLeft`) by
    // the other's stretch, or right of it by this tile's stretch.
    void Join(SceneTitle& other, bool toTheLeft) const;
    // The drawn width without the piece's bleed.
    double Stretch() const;
    static constexpr const char* BLEED = "bleed";
    // True when the tile, measured on the stage, lies wholly more than 80 beyond either edge.
    bool CheckSlopOver() const;

  private:
    IGameBase* gameBaseObj;
};

}  // namespace rolvanes::game

// The scenery of the current level, streamed as tiles. The level's art is one library symbol,
// "Pass" followed by the level number, whose children are its pieces from left to right; Create
// cuts it into tiles (SceneTitle) and shows the first five, 160 apart. Then, once per frame, at
// most one tile joins at the edge the camera moves towards, and the one at the far edge leaves
// when more than six are shown. Tiles are made once per Create and only moved on and off the
// display afterwards.
//
// Lives in scene layer 0 of the world frame, so the tiles scroll with the scene; the level
// model's own clips added to that layer later lie above it. One object serves every level of a
// game: the scene display calls Destroy and then Create.
#pragma once

#include <memory>
#include <vector>

#include "runtime/Sprite.hpp"

namespace rolvanes::game {

class IGameBase;
class SceneTitle;

class SceneSystem final : public runtime::Sprite {
  public:
    static constexpr int FIRST_TILES = 5;         // placed by Create, whatever the camera
    static constexpr double FIRST_SPACING = 160;  // apart, from x 0
    static constexpr int MOST_TILES = 6;          // on display after any frame
    static constexpr double JOIN_MARGIN = 80;     // beyond a stage edge, where tiles join

    // A scenery system at the bottom of scene layer 0 of the world frame, beneath whatever the
    // level model has put there. Throws std::logic_error before SceneDisplay::Initialize.
    static std::shared_ptr<SceneSystem> Make();

    // Use Make(); public only for std::make_shared.
    SceneSystem();
    ~SceneSystem() override;

    // The tiles of level PassNumber from its start (tiles 0 to 4 at x 0 to 640), then streaming
    // on every frame. A level without a scenery symbol has no tiles (and leaves a debug line);
    // one with fewer than five pieces shows those it has. Tiles of an earlier Create still on
    // display are taken off first.
    void Create();
    // Every tile off the display; streaming stops.
    void Destroy();

    // Every tile of the current level; a tile's index is its ID.
    std::vector<std::shared_ptr<SceneTitle>> titles;
    // The tiles on display, left to right.
    std::vector<std::shared_ptr<SceneTitle>> sceneTitles;

  private:
    void format();
    void onEnterFrame();
    // One tile more on the right, or else on the left; each side only when the camera has come
    // near enough to it.
    void joinRight();
    void joinLeft();

    IGameBase* gameBaseObj;
};

}  // namespace rolvanes::game

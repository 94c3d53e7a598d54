/*
 * Wraps a piece of scenery as a tile and works out where a neighbouring tile has to stand.
 */
#include "game/SceneDisplay/SceneTitle.hpp"

#include "game/GameBase/IGameBase.hpp"
#include "game/SceneDisplay/SceneDisplay.hpp"
#include "runtime/Stage.hpp"

namespace rolvanes::game {

namespace {
constexpr double slopMargin = 80;
}

SceneTitle::SceneTitle(std::shared_ptr<runtime::DisplayObject> piece)
    : gameBaseObj(&SceneDisplay::gameBaseObj()) {
    piece->y = 0;
    addChild(std::move(piece));
}

SceneTitle::~SceneTitle() = default;

void SceneTitle::Join(SceneTitle& other, bool toTheLeft) const {
    other.y = gameBaseObj->StageHeight();
    // From x 320 and width 160, a right neighbour goes to 480; a left one 150 wide goes to 170.
    other.x = toTheLeft ? x - other.width() : x + width();
}

bool SceneTitle::CheckSlopOver() const {
    const runtime::Rectangle box = getBounds(&gameBaseObj->StageObject());
    return box.left() > gameBaseObj->StageWidth() + slopMargin || box.right() < -slopMargin;
}

}  // namespace rolvanes::game

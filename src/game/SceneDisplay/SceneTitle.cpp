/*
 * Wraps a scenery piece in a container and lays such tiles edge to edge. Join spaces two tiles by
 * the Stretch of whichever stands on the left, which leaves out the bleed child, while
 * CheckSlopOver measures the full stage bounds.
 */
#include "game/SceneDisplay/SceneTitle.hpp"

#include <algorithm>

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
    // From x 320 with a stretch of 160, a right neighbour goes to 480; a left neighbour 200 wide
    // goes to 120.
    other.x = toTheLeft ? x - other.Stretch() : x + Stretch();
}

double SceneTitle::Stretch() const {
    const auto piece =
        numChildren() > 0
            ? std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(getChildAt(0))
            : nullptr;
    if (!piece || !piece->getChildByName(BLEED)) return width();
    double left = 0, right = 0;
    bool any = false;
    for (int i = 0; i < piece->numChildren(); ++i) {
        const auto part = piece->getChildAt(i);
        if (part->name == BLEED) continue;
        const runtime::Rectangle box = part->getBounds(this);
        // The first part sets both edges, so the initial zeros never widen the span.
        left = any ? std::min(left, box.left()) : box.left();
        right = any ? std::max(right, box.right()) : box.right();
        any = true;
    }
    return any ? right - left : 0;
}

bool SceneTitle::CheckSlopOver() const {
    const runtime::Rectangle box = getBounds(&gameBaseObj->StageObject());
    return box.left() > gameBaseObj->StageWidth() + slopMargin || box.right() < -slopMargin;
}

}  // namespace rolvanes::game

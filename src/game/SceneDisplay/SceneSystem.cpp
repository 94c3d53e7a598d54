#include "game/SceneDisplay/SceneSystem.hpp"

#include <string>

#include "game/GameBase/IGameBase.hpp"
#include "game/SceneDisplay/SceneDisplay.hpp"
#include "game/SceneDisplay/SceneTitle.hpp"
#include "runtime/Event.hpp"
#include "runtime/Library.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Stage.hpp"
#include "runtime/Trace.hpp"

namespace rolvanes::game {

std::shared_ptr<SceneSystem> SceneSystem::Make() {
    auto system = std::make_shared<SceneSystem>();
    // At the bottom of its layer: a run that starts on a level with platforms has built their
    // clips into this layer already, and they belong in front of the ground as on every later
    // level.
    system->gameBaseObj->GameSceneLayer0()->addChildAt(system, 0);
    return system;
}

SceneSystem::SceneSystem() : gameBaseObj(&SceneDisplay::gameBaseObj()) {
    // One more than the most on display: a join comes before the drop.
    sceneTitles.reserve(MOST_TILES + 1);
}

SceneSystem::~SceneSystem() = default;

void SceneSystem::Create() {
    // A Create without a Destroy before it must not leave the old tiles on display.
    Destroy();
    titles.clear();
    sceneTitles.clear();

    const int level = gameBaseObj->PassNumber();
    const std::string symbol = "Pass" + std::to_string(level);
    runtime::Library& library = runtime::Library::current();
    if (level >= 0 && library.hasClip(symbol)) {
        std::shared_ptr<runtime::MovieClip> art = library.createClip(symbol);
        addChild(art);
        // Wrapping takes a piece out of the symbol, so every piece is collected first.
        const std::vector<std::shared_ptr<runtime::DisplayObject>> pieces = art->children();
        titles.reserve(pieces.size());
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            auto tile = std::make_shared<SceneTitle>(pieces[i]);
            tile->ID = static_cast<int>(i);
            titles.push_back(std::move(tile));
        }
        removeChild(art);
    } else {
        runtime::trace("scenery", symbol);
    }

    format();
    addEventListener(runtime::Event::ENTER_FRAME, this, &SceneSystem::onEnterFrame);
}

void SceneSystem::format() {
    const std::size_t shown = std::min<std::size_t>(titles.size(), FIRST_TILES);
    for (std::size_t i = 0; i < shown; ++i) {
        SceneTitle& tile = *titles[i];
        tile.x = FIRST_SPACING * static_cast<double>(i);
        tile.y = gameBaseObj->StageHeight();
        addChild(titles[i]);
        sceneTitles.push_back(titles[i]);
    }
}

void SceneSystem::Destroy() {
    for (const auto& tile : titles)
        if (tile->parent()) tile->removeFromParent();
    removeEventListener(runtime::Event::ENTER_FRAME, this, &SceneSystem::onEnterFrame);
}

void SceneSystem::onEnterFrame() {
    if (sceneTitles.empty()) return;
    const runtime::Stage* stage = &gameBaseObj->StageObject();
    const double firstLeft = sceneTitles.front()->getBounds(stage).left();
    const double lastLeft = sceneTitles.back()->getBounds(stage).left();
    // The left side is looked at only when the right one is not due, even at the level's end.
    if (lastLeft < gameBaseObj->StageWidth() - JOIN_MARGIN) {
        joinRight();
    } else if (firstLeft > -JOIN_MARGIN) {
        joinLeft();
    }
}

void SceneSystem::joinRight() {
    const std::size_t next = static_cast<std::size_t>(sceneTitles.back()->ID) + 1;
    if (next >= titles.size()) return;
    const std::shared_ptr<SceneTitle>& tile = titles[next];
    addChild(tile);
    sceneTitles.back()->Join(*tile, false);
    sceneTitles.push_back(tile);
    if (static_cast<int>(sceneTitles.size()) > MOST_TILES) {
        sceneTitles.front()->removeFromParent();
        sceneTitles.erase(sceneTitles.begin());
    }
}

void SceneSystem::joinLeft() {
    const int previous = sceneTitles.front()->ID - 1;
    if (previous < 0) return;
    const std::shared_ptr<SceneTitle>& tile = titles[static_cast<std::size_t>(previous)];
    addChild(tile);
    sceneTitles.front()->Join(*tile, true);
    sceneTitles.insert(sceneTitles.begin(), tile);
    if (static_cast<int>(sceneTitles.size()) > MOST_TILES) {
        sceneTitles.back()->removeFromParent();
        sceneTitles.pop_back();
    }
}

}  // namespace rolvanes::game

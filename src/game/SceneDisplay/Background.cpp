/*
 * Make puts the clip into the world frame's background layer, then Update picks the level's
 * picture and starts the enter-frame listener that moves it until Stop. Both Make and the
 * constructor fetch the frame from SceneDisplay, so that must be initialised first.
 */
#include "game/SceneDisplay/Background.hpp"

#include "game/GameBase/IGameBase.hpp"
#include "game/SceneDisplay/SceneDisplay.hpp"
#include "runtime/DisplayObjectContainer.hpp"
#include "runtime/Event.hpp"
#include "runtime/Library.hpp"

namespace rolvanes::game {

std::shared_ptr<Background> Background::Make() {
    IGameBase& frame = SceneDisplay::gameBaseObj();
    auto backdrop = std::make_shared<Background>(runtime::Library::current().clipDef("Background"));
    frame.BackgroundContainer()->addChild(backdrop);
    backdrop->Update();
    return backdrop;
}

Background::Background(std::shared_ptr<const runtime::ClipDef> def)
    : MovieClip(std::move(def)), gameBaseObj(&SceneDisplay::gameBaseObj()) {}

Background::~Background() = default;

void Background::Show(int level) {
    // A clip of several frames would otherwise play through every level's sky.
    stop();
    // With twelve frames, level 11 takes frame 12, while level 12 returns here with the old
    // picture stopped.
    if (level < 0 || level + 1 > totalFrames()) return;
    gotoAndStop(level + 1);
}

void Background::Update() {
    Show(gameBaseObj->PassNumber());
    addEventListener(runtime::Event::ENTER_FRAME, this, &Background::onEnterFrame);
}

void Background::Stop() {
    removeEventListener(runtime::Event::ENTER_FRAME, this, &Background::onEnterFrame);
}

void Background::onEnterFrame() {
    const auto& scene = *gameBaseObj->GameSceneObj();
    // Worked out afresh from the scene each time, so no error builds up: -1700 gives -100.
    x = scene.x / PARALLAX;
    y = scene.y / PARALLAX;
}

}  // namespace rolvanes::game

/*
 * Plays a pose track once, one pose per ENTER_FRAME: the constructor sets up scene, camera and
 * banner, and onFrame counts up to the single call of the callback.
 */
#include "game/Progress/WatchBest.hpp"

#include <string>

#include "game/GameBase/IGameBase.hpp"
#include "game/Progress/GhostTank.hpp"
#include "runtime/Event.hpp"
#include "runtime/Library.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Shape.hpp"
#include "runtime/TextField.hpp"

namespace rolvanes::game {

WatchBest::WatchBest(IGameBase& gameBase, runtime::PoseTrack track, std::function<void()> then)
    : ghost(std::make_unique<GhostTank>(*gameBase.GameSceneLayer1(), std::move(track), 1.0)),
      done(std::move(then)),
      ticker(std::make_shared<runtime::Shape>()) {
    gameBase.MoveGameSceneTo(0, 0);
    // Pose 0 is shown here because onFrame raises the count before showing, so it begins with pose
    // 1.
    ghost->show(0);
    if (auto body = ghost->body()) gameBase.Focus(body);
    ticker->addEventListener(runtime::Event::ENTER_FRAME, this, &WatchBest::onFrame);
    runtime::Library& library = runtime::Library::current();
    // Without the symbol or the container, banner stays null and the watching runs on without it.
    if (library.hasClip("WatchBanner") && gameBase.StateBarContainer()) {
        banner = library.createClip("WatchBanner");
        banner->stop();
        if (auto title = banner->getChild<runtime::TextField>("titleTxt"))
            title->text = "Best pass of level " + std::to_string(gameBase.PassNumber()) +
                          "  \u00B7  Esc: back";
        gameBase.StateBarContainer()->addChild(banner);
    }
}

WatchBest::~WatchBest() {
    ticker->removeEventListener(runtime::Event::ENTER_FRAME, this, &WatchBest::onFrame);
    if (banner) banner->removeFromParent();
}

void WatchBest::onFrame() {
    if (finished) return;
    ++shown;
    // The last pose stays while the pass lingers.
    if (shown < ghost->frames()) ghost->show(shown);
    // With 100 poses, pose 99 appears at count 99 and the callback comes at count 130.
    if (shown < ghost->frames() + LINGER_FRAMES) return;
    // Set before the call, since done may destroy this object.
    finished = true;
    done();
}

}  // namespace rolvanes::game

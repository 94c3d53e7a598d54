#include "game/Progress/WatchBest.hpp"

#include "game/GameBase/IGameBase.hpp"
#include "game/Progress/GhostTank.hpp"
#include "runtime/Event.hpp"
#include "runtime/Shape.hpp"

namespace rolvanes::game {

WatchBest::WatchBest(IGameBase& gameBase, runtime::PoseTrack track, std::function<void()> then)
    : ghost(std::make_unique<GhostTank>(*gameBase.GameSceneLayer1(), std::move(track), 1.0)),
      done(std::move(then)),
      ticker(std::make_shared<runtime::Shape>()) {
    gameBase.MoveGameSceneTo(0, 0);
    ghost->show(0);
    if (auto body = ghost->body()) gameBase.Focus(body);
    ticker->addEventListener(runtime::Event::ENTER_FRAME, this, &WatchBest::onFrame);
}

WatchBest::~WatchBest() {
    ticker->removeEventListener(runtime::Event::ENTER_FRAME, this, &WatchBest::onFrame);
}

void WatchBest::onFrame() {
    if (finished) return;
    ++shown;
    // The last pose stays while the pass lingers.
    if (shown < ghost->frames()) ghost->show(shown);
    if (shown < ghost->frames() + LINGER_FRAMES) return;
    finished = true;
    done();
}

}  // namespace rolvanes::game

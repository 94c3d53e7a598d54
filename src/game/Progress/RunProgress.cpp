#include "game/Progress/RunProgress.hpp"

#include "game/GameBase/IGameBase.hpp"
#include "game/Progress/GhostTank.hpp"
#include "game/Tank/ITank.hpp"
#include "runtime/DisplayObjectContainer.hpp"
#include "runtime/Event.hpp"
#include "runtime/Shape.hpp"

namespace rolvanes::game {

namespace {

// Past this a pass is far too slow to be anyone's best; the recording stops growing.
constexpr std::size_t MAX_FRAMES = 36000;

}  // namespace

RunProgress::RunProgress(runtime::PlayerProgress& progress, IGameBase& gameBase, ITank& tank)
    : store(progress),
      gameBaseObj(gameBase),
      tankObj(tank),
      ticker(std::make_shared<runtime::Shape>()) {
    track.parts = GhostTank::tankParts();
}

RunProgress::~RunProgress() {
    ticker->removeEventListener(runtime::Event::ENTER_FRAME, this, &RunProgress::onFrame);
}

void RunProgress::levelStarted() {
    level = gameBaseObj.PassNumber();
    store.levelReached(level);
    track.values.clear();
    frame = 0;
    recording = true;
    isPaused = false;
    // Heard after the level's physics step (its model listens from the level's building on), so
    // frame k's pose is the one the player sees in frame k.
    ticker->removeEventListener(runtime::Event::ENTER_FRAME, this, &RunProgress::onFrame);
    ticker->addEventListener(runtime::Event::ENTER_FRAME, this, &RunProgress::onFrame);
    ghostTank.reset();
    if (!store.ghostShown() || !gameBaseObj.GameSceneLayer1()) return;
    if (std::optional<runtime::PoseTrack> best = store.ghost(level))
        ghostTank = std::make_unique<GhostTank>(*gameBaseObj.GameSceneLayer1(), std::move(*best));
}

void RunProgress::levelEnded(int seconds) {
    endSeconds = seconds;
    recording = false;
    ghostTank.reset();
}

void RunProgress::levelPassed(int stars, int score) {
    if (level < 0) return;
    runtime::LevelPass pass{level, score, endSeconds, stars};
    store.levelPassed(pass, track);
    level = -1;
}

void RunProgress::onFrame() {
    if (!recording || isPaused) return;
    if (track.frames() < MAX_FRAMES) {
        const auto body = tankObj.BodyClip();
        // Between lives the last tank's clip is off the level: nothing is shown then.
        const runtime::DisplayObjectContainer* clip = body ? body->parent() : nullptr;
        GhostTank::appendPose(clip && clip->stage() ? clip : nullptr, track.parts, track);
    }
    if (ghostTank) ghostTank->show(frame);
    ++frame;
}

}  // namespace rolvanes::game

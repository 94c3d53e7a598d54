#include "game/Progress/RunProgress.hpp"

#include "game/GameBase/IGameBase.hpp"
#include "game/Library/SuperKey.hpp"
#include "game/Progress/GhostTank.hpp"
#include "game/Tank/ITank.hpp"
#include "game/Tank/TankPose.hpp"
#include "runtime/Context.hpp"
#include "runtime/DisplayObjectContainer.hpp"
#include "runtime/Event.hpp"
#include "runtime/Keyboard.hpp"
#include "runtime/Shape.hpp"
#include "runtime/Stage.hpp"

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
    track.parts = TankPose::PARTS;
    runtime::Stage& stageObject = gameBase.StageObject();
    stage = stageObject.self();
    stageObject.addEventListener(runtime::KeyboardEvent::KEY_DOWN, this, &RunProgress::onKey);
    stageObject.addEventListener(runtime::KeyboardEvent::KEY_UP, this, &RunProgress::onKey);
    stageObject.addEventListener(runtime::MouseEvent::CLICK, this, &RunProgress::onClick);
}

RunProgress::~RunProgress() {
    ticker->removeEventListener(runtime::Event::ENTER_FRAME, this, &RunProgress::onFrame);
    if (auto s = stage.lock()) {
        s->removeEventListener(runtime::KeyboardEvent::KEY_DOWN, this, &RunProgress::onKey);
        s->removeEventListener(runtime::KeyboardEvent::KEY_UP, this, &RunProgress::onKey);
        s->removeEventListener(runtime::MouseEvent::CLICK, this, &RunProgress::onClick);
    }
}

void RunProgress::levelBuilding() {
    randomAtBuild = runtime::Context::current().randomState();
}

void RunProgress::levelStarted() {
    level = gameBaseObj.PassNumber();
    store.levelReached(level);
    track.values.clear();
    frame = 0;
    inputFrame = 0;
    input = {};
    input.seed = randomAtBuild;
    input.level = level;
    input.startFrame = runtime::Context::current().frameCount() - 1;
    // The event that started the level reaches the stage after it: it is no input of the pass.
    skipStarter = true;
    // Keys held into the level drive it from its first frame.
    const std::shared_ptr<SuperKey> keys = SuperKey::Instance();
    for (int code : {runtime::Keyboard::LEFT, runtime::Keyboard::UP, runtime::Keyboard::RIGHT,
                     runtime::Keyboard::DOWN, runtime::Keyboard::SPACE})
        if (keys && keys->IsDown(code))
            input.events.push_back({0, runtime::PassInput::Event::Kind::Down, code, 0, 0});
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
    store.levelPassed(pass, track, input);
    level = -1;
}

bool RunProgress::startedThisLevel() {
    const bool starter = skipStarter && inputFrame == 0;
    skipStarter = false;
    return starter;
}

void RunProgress::onKey(runtime::KeyboardEvent& event) {
    if (!recording || startedThisLevel()) return;
    using Kind = runtime::PassInput::Event::Kind;
    const Kind kind = event.type() == runtime::KeyboardEvent::KEY_DOWN ? Kind::Down : Kind::Up;
    input.events.push_back({inputFrame, kind, event.keyCode, 0, 0});
}

void RunProgress::onClick(runtime::MouseEvent& event) {
    if (!recording || startedThisLevel()) return;
    input.events.push_back(
        {inputFrame, runtime::PassInput::Event::Kind::Click, 0, event.stageX, event.stageY});
}

void RunProgress::onFrame() {
    if (!recording) return;
    ++inputFrame;
    skipStarter = false;
    if (isPaused) return;
    // Between lives the last tank's clip is off the level: nothing is shown then.
    if (track.frames() < MAX_FRAMES) GhostTank::appendPose(tankObj, track);
    if (ghostTank) ghostTank->show(frame);
    ++frame;
}

}  // namespace rolvanes::game

#include "game/SceneModel/SceneModel.hpp"

#include "game/GameBase/IGameBase.hpp"
#include "game/SceneModel/LevelData.hpp"
#include "game/SceneModel/LevelDefinition.hpp"
#include "game/SceneModel/WorldAdapters.hpp"
#include "keltoengine/collisions/ReactionModes.hpp"
#include "keltoengine/constraints/SpringConstraint.hpp"
#include "keltoengine/core/KeltoEngine.hpp"
#include "keltoengine/graphics/DisplayAttacher.hpp"
#include "keltoengine/materials/MaterialFactory.hpp"
#include "runtime/DisplayObjectContainer.hpp"
#include "runtime/Event.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Sprite.hpp"
#include "runtime/Timer.hpp"

namespace rolvanes::game {

IGameBase* SceneModel::gameBaseObj = nullptr;

SceneModel::SceneModel() : temp(std::make_shared<runtime::Sprite>()) {}

SceneModel::~SceneModel() {
    stopRopeTimer();
    if (mainObject)
        mainObject->removeEventListener(runtime::Event::ENTER_FRAME, this, &SceneModel::mainLoop);
}

void SceneModel::Initialize(IGameBase& gameBase) {
    gameBaseObj = &gameBase;
    engine = std::make_shared<keltoengine::KeltoEngine>(std::make_shared<RuntimeEngineClock>());
    engine->setReactionMode(keltoengine::ReactionModes::PHYSICAL);
    engine->setGravity(0, 1);
    using keltoengine::MaterialFactory;
    MaterialFactory::addMaterial(sandKey, 2, 0.2, 0.5, 0xFFCC00);
    MaterialFactory::addMaterial(iceKey, 0, 0.4, 0.05, 0xFFFFFF);
    MaterialFactory::addMaterial(roadKey, 0.4, 1, 0.9, 0x333333);
    MaterialFactory::addMaterial(runUpKey, 0.4, 1, 0.95, 0x33CC00);
    mainObject = &gameBase.MainObject();
    mainObject->addEventListener(runtime::Event::ENTER_FRAME, this, &SceneModel::mainLoop);
}

void SceneModel::mainLoop() {
    engine->mainLoop(1);
}

void SceneModel::Create() {
    CreateModel();
    bindParticleTitle();
}

void SceneModel::Update() {
    Clear();
    Create();
}

void SceneModel::Clear() {
    for (const auto& object : keltoObjs) {
        if (object) object->unload();
    }
    for (const auto& attacher : attachers) {
        if (attacher) attacher->unload();
    }
    for (const auto& clip : particleTitles) {
        if (clip && clip->parent()) clip->removeFromParent();
    }
    // A level cleared within its first second must not have its ropes drawn afterwards, and
    // the layer is reused by the next build of level 7, so its old lines go too.
    stopRopeTimer();
    temp->graphics().clear();
    if (temp->parent()) temp->removeFromParent();
    keltoObjs = {};
    particleTitles = {};
    attachers = {};
}

void SceneModel::startRopeDrawing() {
    stopRopeTimer();
    ropeTimer = std::make_unique<runtime::Timer>(ropeDrawDelayMs, 1);
    ropeTimer->addEventListener(runtime::TimerEvent::TIMER, this, &SceneModel::timerHandle);
    ropeTimer->start();
    gameBaseObj->GameSceneLayer0()->addChild(temp);
}

// Drawn once: the planks go on following their particles, the rope stays as it hung then.
void SceneModel::timerHandle() {
    GraphicsDrawing drawing(temp->graphics());
    // A level from a file has its links wherever its author put them.
    const bool custom = customLevelFor(gameBaseObj ? gameBaseObj->PassNumber() : -1) != nullptr;
    const int first = custom ? 0 : firstRopeLink;
    const int end = custom ? static_cast<int>(keltoObjs.size()) : firstRopeLink + ropeLinkCount;
    for (int i = first; i < end && i < static_cast<int>(keltoObjs.size()); ++i) {
        if (auto link = std::dynamic_pointer_cast<keltoengine::SpringConstraint>(keltoObjs[i]))
            link->render(drawing);
    }
    stopRopeTimer();
}

void SceneModel::stopRopeTimer() {
    if (!ropeTimer) return;
    ropeTimer->stop();
    ropeTimer->removeEventListener(runtime::TimerEvent::TIMER, this, &SceneModel::timerHandle);
    // Released after the dispatch that may be running it has returned: the runtime lets a
    // dispatcher die inside its own dispatch.
    ropeTimer.reset();
}

}  // namespace rolvanes::game

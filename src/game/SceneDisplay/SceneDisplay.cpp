#include "game/SceneDisplay/SceneDisplay.hpp"

#include <stdexcept>

#include "game/SceneDisplay/Background.hpp"
#include "game/SceneDisplay/PropSystem.hpp"
#include "game/SceneDisplay/SceneSystem.hpp"

namespace rolvanes::game {

namespace {
SceneDisplay* currentDisplay = nullptr;
IGameBase* sharedGameBase = nullptr;
ITank* sharedTank = nullptr;
const SceneDisplay* slotsOwner = nullptr;  // whose Initialize filled the two slots
}  // namespace

SceneDisplay::SceneDisplay() {
    // Main keeps the run it replaces alive for a moment; its props must not report pickups to
    // the new run through instance() meanwhile.
    if (currentDisplay) currentDisplay->retire();
    currentDisplay = this;
}

SceneDisplay::~SceneDisplay() {
    retire();
    if (backgroundObj) backgroundObj->removeFromParent();
    if (sceneSystemObj) sceneSystemObj->removeFromParent();
    if (propSystemObj) propSystemObj->removeFromParent();
    if (currentDisplay == this) currentDisplay = nullptr;
    // A newer run may have filled the slots already; leave its references alone.
    if (slotsOwner == this) {
        sharedGameBase = nullptr;
        sharedTank = nullptr;
        slotsOwner = nullptr;
    }
}

SceneDisplay* SceneDisplay::instance() {
    return currentDisplay;
}

IGameBase& SceneDisplay::gameBaseObj() {
    if (!sharedGameBase)
        throw std::logic_error("the scene display's parts need SceneDisplay::Initialize first");
    return *sharedGameBase;
}

ITank& SceneDisplay::tankObj() {
    if (!sharedTank)
        throw std::logic_error("the scene display's parts need SceneDisplay::Initialize first");
    return *sharedTank;
}

void SceneDisplay::Initialize(IGameBase& gameBase, ITank& tank) {
    sharedGameBase = &gameBase;
    sharedTank = &tank;
    slotsOwner = this;
}

void SceneDisplay::Create() {
    // A second Create replaces the parts; the old ones must not linger on the display.
    retire();
    if (backgroundObj) backgroundObj->removeFromParent();
    if (sceneSystemObj) sceneSystemObj->removeFromParent();
    if (propSystemObj) propSystemObj->removeFromParent();

    backgroundObj = Background::Make();
    sceneSystemObj = SceneSystem::Make();
    sceneSystemObj->Create();
    propSystemObj = PropSystem::Make();
    propSystemObj->Create();
}

void SceneDisplay::Update() {
    if (!backgroundObj) {
        Create();
        return;
    }
    backgroundObj->Update();
    sceneSystemObj->Destroy();
    sceneSystemObj->Create();
    propSystemObj->Destroy();
    propSystemObj->Create();
}

void SceneDisplay::Destroy() {
    if (sceneSystemObj) sceneSystemObj->Destroy();
    if (propSystemObj) propSystemObj->Destroy();
}

void SceneDisplay::retire() {
    if (backgroundObj) backgroundObj->Stop();
    Destroy();
}

}  // namespace rolvanes::game

/*
 * Builds the display layers of a run on the document object and scrolls the scene so that a
 * focused object stays centred. Initialize has to come first: it creates the containers that
 * MoveGameSceneTo, Focus and the camera use. Focus then hooks cameraStep to the scene's frame
 * event, and the step shifts the same scene position that MoveGameSceneTo sets outright. The
 * destructor undoes both the hook and the layers.
 */
#include "game/GameBase/GameBase.hpp"

#include "game/Library/PlaceConversion.hpp"
#include "runtime/Library.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Sprite.hpp"
#include "runtime/Stage.hpp"

#include <cassert>
#include <stdexcept>
#include <string>

namespace rolvanes::game {

namespace {

// Stops set-up with the missing layer's name, so no null layer is stored for later use.
std::shared_ptr<runtime::DisplayObjectContainer> layerOf(
    const std::shared_ptr<runtime::DisplayObjectContainer>& scene, const char* name) {
    auto layer = scene->getChild<runtime::DisplayObjectContainer>(name);
    if (!layer)
        throw std::logic_error(std::string("the GameScene symbol needs a container named '") +
                               name + "'");
    return layer;
}

}  // namespace

GameBase::~GameBase() {
    // The containers are null if Initialize never ran, hence the tests here and in the loop.
    if (gameScene)
        gameScene->removeEventListener(runtime::Event::ENTER_FRAME, this, &GameBase::cameraStep);
    for (const Container* layer :
         {&backgroundContainer, &gameScene, &stateBarContainer, &interfaceContainer})
        if (*layer) (*layer)->removeFromParent();
}

void GameBase::Initialize(runtime::MovieClip& main) {
    assert(main.stage() && "the document object must be on the stage before the world frame");
    mainObject = &main;
    stageObject = main.stage();
    backgroundContainer = std::make_shared<runtime::Sprite>();
    stateBarContainer = std::make_shared<runtime::Sprite>();
    interfaceContainer = std::make_shared<runtime::Sprite>();
    gameScene = runtime::Library::current().createClip("GameScene");
    // The order of these calls sets the stacking: a layer added later is drawn over the earlier
    // ones.
    main.addChild(backgroundContainer);
    main.addChild(gameScene);
    main.addChild(stateBarContainer);
    main.addChild(interfaceContainer);
    gameSceneLayer0 = layerOf(gameScene, "sceneryContainer");
    gameSceneLayer1 = layerOf(gameScene, "tankContainer");
    gameSceneLayer2 = layerOf(gameScene, "propertyContainer");
    PassNumber(0);
}

runtime::Stage& GameBase::StageObject() const {
    if (!stageObject) throw std::logic_error("the world frame is used before Initialize");
    return *stageObject;
}

runtime::MovieClip& GameBase::MainObject() const {
    if (!mainObject) throw std::logic_error("the world frame is used before Initialize");
    return *mainObject;
}

// Needs Initialize first, since gameScene is null until then.
void GameBase::MoveGameSceneTo(double x, double y) {
    gameScene->x = x;
    gameScene->y = y;
}

void GameBase::Focus(const std::shared_ptr<runtime::DisplayObject>& target) {
    focusObj = target;
    // Adding the same listener again does nothing, so a new focus never doubles the step.
    gameScene->addEventListener(runtime::Event::ENTER_FRAME, this, &GameBase::cameraStep);
}

void GameBase::cameraStep() {
    // The lock keeps the target alive for the rest of this step.
    const std::shared_ptr<runtime::DisplayObject> focus = focusObj.lock();
    // A destroyed tank's body is off the display: the camera rests where it was.
    if (!focus || !focus->stage()) return;
    const runtime::Point global = PlaceConversion::GetGlobal(*focus);
    const double half = stageWidth / 2;
    // Strict bounds: at the very edges of the band the scene stays put.
    if (focus->x > half && focus->x < gameSceneWidth - half) gameScene->x += half - global.x;
}

}  // namespace rolvanes::game

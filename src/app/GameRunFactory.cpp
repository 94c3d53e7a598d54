#include "app/GameRunFactory.hpp"

#include "game/Interface/Interface.hpp"

#if ROLVANES_HAVE_TANK
#include "game/Tank/Tank.hpp"
#endif
#if ROLVANES_HAVE_SCENE_MODEL
#include "game/SceneModel/SceneModel.hpp"
#endif
#if ROLVANES_HAVE_SCENE_DISPLAY
#include "game/SceneDisplay/SceneDisplay.hpp"
#endif
#if !ROLVANES_HAVE_TANK || !ROLVANES_HAVE_SCENE_MODEL || !ROLVANES_HAVE_SCENE_DISPLAY
#include "app/AbsentSubsystems.hpp"
#endif

namespace rolvanes::app {

std::unique_ptr<game::ISceneModel> GameRunFactory::newSceneModel() {
#if ROLVANES_HAVE_SCENE_MODEL
    return std::make_unique<game::SceneModel>();
#else
    return std::make_unique<AbsentSceneModel>();
#endif
}

std::unique_ptr<game::ITank> GameRunFactory::newTank() {
#if ROLVANES_HAVE_TANK
    return std::make_unique<game::Tank>();
#else
    return std::make_unique<AbsentTank>();
#endif
}

std::unique_ptr<game::ISceneDisplay> GameRunFactory::newSceneDisplay() {
#if ROLVANES_HAVE_SCENE_DISPLAY
    return std::make_unique<game::SceneDisplay>();
#else
    return std::make_unique<AbsentSceneDisplay>();
#endif
}

std::unique_ptr<game::IInterface> GameRunFactory::newInterface() {
    return std::make_unique<game::Interface>();
}

bool GameRunFactory::realTank() {
    return ROLVANES_HAVE_TANK;
}
bool GameRunFactory::realSceneModel() {
    return ROLVANES_HAVE_SCENE_MODEL;
}
bool GameRunFactory::realSceneDisplay() {
    return ROLVANES_HAVE_SCENE_DISPLAY;
}

}  // namespace rolvanes::app

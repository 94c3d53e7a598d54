/*
 * Makes a new concrete object for each of the four subsystem interfaces and hands it to the caller
 * as sole owner, so the code that asks for them needs to know only the interfaces.
 */
#include "app/GameRunFactory.hpp"

#include "game/Interface/Interface.hpp"
#include "game/SceneDisplay/SceneDisplay.hpp"
#include "game/SceneModel/SceneModel.hpp"
#include "game/Tank/Tank.hpp"

namespace rolvanes::app {

std::unique_ptr<game::ISceneModel> GameRunFactory::newSceneModel() {
    return std::make_unique<game::SceneModel>();
}

std::unique_ptr<game::ITank> GameRunFactory::newTank() {
    return std::make_unique<game::Tank>();
}

std::unique_ptr<game::ISceneDisplay> GameRunFactory::newSceneDisplay() {
    return std::make_unique<game::SceneDisplay>();
}

std::unique_ptr<game::IInterface> GameRunFactory::newInterface() {
    return std::make_unique<game::Interface>();
}

}  // namespace rolvanes::app

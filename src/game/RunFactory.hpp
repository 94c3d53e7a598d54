// Makes the five subsystem objects of one run, in the order Main asks for them: world frame,
// level model, tank, scene display, interface. Main initialises and wires them; the factory only
// constructs. The application supplies the real subsystems; tests supply stand-ins.
#pragma once

#include <memory>

#include "game/GameBase/IGameBase.hpp"
#include "game/Interface/IInterface.hpp"
#include "game/SceneDisplay/ISceneDisplay.hpp"
#include "game/SceneModel/ISceneModel.hpp"
#include "game/Tank/ITank.hpp"

namespace rolvanes::game {

class RunFactory {
  public:
    virtual ~RunFactory() = default;

    // The world frame; the game's own GameBase unless a factory knows better.
    virtual std::unique_ptr<IGameBase> newGameBase();
    virtual std::unique_ptr<ISceneModel> newSceneModel() = 0;
    virtual std::unique_ptr<ITank> newTank() = 0;
    virtual std::unique_ptr<ISceneDisplay> newSceneDisplay() = 0;
    virtual std::unique_ptr<IInterface> newInterface() = 0;
};

}  // namespace rolvanes::game

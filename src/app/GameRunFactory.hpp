// The real subsystems of a run, as the executable plays them: the one place that names every
// subsystem class.
#pragma once

#include "game/RunFactory.hpp"

namespace rolvanes::app {

class GameRunFactory : public game::RunFactory {
  public:
    std::unique_ptr<game::ISceneModel> newSceneModel() override;
    std::unique_ptr<game::ITank> newTank() override;
    std::unique_ptr<game::ISceneDisplay> newSceneDisplay() override;
    std::unique_ptr<game::IInterface> newInterface() override;
};

}  // namespace rolvanes::app

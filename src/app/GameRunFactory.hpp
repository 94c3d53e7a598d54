// The real subsystems of a run, as the executable plays them.
//
// This is the one place that names every subsystem class. A subsystem whose sources are not yet
// part of the game library is played by its stand-in from AbsentSubsystems (CMake tells which
// through ROLVANES_HAVE_* definitions), so the executable always builds and runs the rest.
#pragma once

#include "game/RunFactory.hpp"

namespace rolvanes::app {

class GameRunFactory : public game::RunFactory {
  public:
    std::unique_ptr<game::ISceneModel> newSceneModel() override;
    std::unique_ptr<game::ITank> newTank() override;
    std::unique_ptr<game::ISceneDisplay> newSceneDisplay() override;
    std::unique_ptr<game::IInterface> newInterface() override;

    // Which subsystems are the real ones in this build (tests read these to know what a run can
    // show).
    static bool realTank();
    static bool realSceneModel();
    static bool realSceneDisplay();
};

}  // namespace rolvanes::app

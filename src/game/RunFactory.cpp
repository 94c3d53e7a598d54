/*
 * Gives the one default subsystem, a new GameBase the caller owns.
 */
#include "game/RunFactory.hpp"

#include "game/GameBase/GameBase.hpp"

namespace rolvanes::game {

std::unique_ptr<IGameBase> RunFactory::newGameBase() {
    return std::make_unique<GameBase>();
}

}  // namespace rolvanes::game

// A level from the player's levels folder as the level select's Custom page shows it: the host
// reads and checks the file, and hands over either the level with its own store of bests and
// ghost (kept under the file's content hash, so an edited file starts fresh), or the first error
// that kept it from loading.
#pragma once

#include <memory>
#include <string>

#include "game/SceneModel/LevelDefinition.hpp"
#include "runtime/PlayerProgress.hpp"

namespace rolvanes::game {

struct CustomLevel {
    std::string name;   // the file's name, for a tile whose file did not load
    std::string error;  // the first error; "" when the level loaded
    std::shared_ptr<const LevelDefinition> level;         // set when it loaded
    std::shared_ptr<runtime::PlayerProgress> progress;  // its own bests and ghost, when loaded
    bool ok() const { return level && progress; }
};

}  // namespace rolvanes::game

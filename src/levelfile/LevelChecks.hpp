// The checks of a level that has read without a field error: what holds between its parts
// (links to entries that exist, props out of the ground, ground under the start). Each problem
// is appended to `errors` with its JSON path.
#pragma once

#include <string>
#include <vector>

#include "game/SceneModel/LevelDefinition.hpp"

namespace rolvanes::levelfile {

void checkLevel(const game::LevelDefinition& level, std::vector<std::string>& errors);

}  // namespace rolvanes::levelfile

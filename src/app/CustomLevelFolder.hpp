// The player's levels folder ($XDG_DATA_HOME/rolvanes/levels) as the level select's Custom
// page: each *.json file read (never written) and checked, and for a good one its own bests and
// ghost in "custom/<content hash>/" beside the player's progress file, so an edited level
// starts fresh.
//
// The files are taken in name order, at most LevelSelect::CUSTOM_TILES of them; files beyond
// that are not read at all (the page tells how many were left out).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/Progress/CustomLevel.hpp"

namespace rolvanes::app {

struct CustomLevelFolder {
    std::vector<game::CustomLevel> levels;
    int leftOut = 0;  // *.json files beyond the page's tiles
};

// `levelsDir` is read; `dataDir` holds "custom/<hash>/progress.json" and its ghosts. An empty
// dataDir keeps the bests in memory. A missing folder is an empty page. The ghost toggle is
// `player`'s (the player's own progress) when given.
CustomLevelFolder readCustomLevels(const std::string& levelsDir, const std::string& dataDir,
                                   std::shared_ptr<runtime::PlayerProgress> player = nullptr);

// $XDG_DATA_HOME/rolvanes/levels (or under ~/.local/share); "" when neither is set.
std::string defaultLevelsDir();

}  // namespace rolvanes::app

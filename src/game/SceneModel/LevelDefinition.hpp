// Everything a level is, as plain data: the level table, the props, where the tank starts, the
// line it must pass, the theme (which of the twelve levels' backdrop, palette and decoration
// clips it wears) and its medal times. A built-in level's definition is made from its tables; a
// level from a file comes as one (the loader lives outside the game and hands it over whole).
//
// A run plays one custom level at most, in the place of the built-in level of its theme's
// number: the world, the props, the tank's start and the end line of that level come from the
// definition, and everything keyed on the level number (backdrop, decorations) follows the theme.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/SceneDisplay/PropCatalogue.hpp"
#include "game/SceneModel/LevelData.hpp"
#include "game/SceneModel/LevelMedals.hpp"

namespace rolvanes::game {

struct LevelDefinition {
    std::string title;
    int theme = 0;  // 0 to 11
    std::vector<LevelEntry> entries;
    std::vector<PropPlacement> props;
    LevelPoint start{120, 80};  // where the tank is placed at the start of each life
    double endLine = 12800;     // the body beyond this x and fallen below the stage passes
    double groundEnd = 13000;   // where the last ground ends (the scenery is drawn to here)
    MedalTimes medals{0, 0, 0, 0};

    // The table as the builders and the art take it; valid while the definition lives.
    LevelData table() const { return {theme, entries, groundEnd}; }
};

// The definition of built-in level n (0 to 11); nullopt-like empty definition (no entries) for
// any other number.
LevelDefinition builtInDefinition(int n);

// The custom level of this process's runs, or none. Set before a run starts and kept until
// the next set; a live reload sets a new one and starts the level again.
void setCustomLevel(std::shared_ptr<const LevelDefinition> level);
// The custom level when it stands in for level `passNumber`, else null.
const LevelDefinition* customLevelFor(int passNumber);

}  // namespace rolvanes::game

/*
 * Assembles built-in levels into self-contained definitions and holds one custom level in a
 * process-wide slot that replaces a built-in level by number.
 */
#include "game/SceneModel/LevelDefinition.hpp"

#include <utility>

namespace rolvanes::game {

namespace {

std::shared_ptr<const LevelDefinition>& custom() {
    static std::shared_ptr<const LevelDefinition> level;
    return level;
}

// The built-in levels' titles, as the level select names them by number.
std::string builtInTitle(int n) {
    return "Level " + std::to_string(n + 1);
}

}  // namespace

LevelDefinition builtInDefinition(int n) {
    LevelDefinition d;
    if (n < 0 || n >= levelCount) {
        d.groundEnd = 0;
        return d;
    }
    const LevelData& data = levelData(n);
    d.title = builtInTitle(n);
    d.theme = n;
    // Copied, so the caller can edit the definition without touching the shared table.
    d.entries.assign(data.entries.begin(), data.entries.end());
    const auto props = PropPlacements(n);
    d.props.assign(props.begin(), props.end());
    d.groundEnd = data.endX;
    d.medals = medalTimes(n);
    return d;
}

void setCustomLevel(std::shared_ptr<const LevelDefinition> level) {
    custom() = std::move(level);
}

const LevelDefinition* customLevelFor(int passNumber) {
    const auto& level = custom();
    // A custom level with theme 3 answers only for number 3. The raw pointer carries no ownership,
    // so setCustomLevel may end its validity.
    return level && level->theme == passNumber ? level.get() : nullptr;
}

}  // namespace rolvanes::game

// Levels as files: the JSON level format (docs/level-format.md), read with every problem
// reported at once, and written back from a level definition.
//
// Reading checks the whole file before anything is built: syntax (with line and column), then
// every field of every entry and prop against the format's kinds, types and limits, with its
// JSON path ("entries[12].radius: must be above 0"). A file with any error gives no level at
// all, so a level is never half-built from it. Nothing here touches the disk.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/SceneModel/LevelDefinition.hpp"

namespace rolvanes::levelfile {

inline constexpr const char* formatName = "rolvanes-level";
inline constexpr int formatVersion = 1;
// Larger files are refused before they are parsed.
inline constexpr std::size_t maxFileBytes = 4 * 1024 * 1024;

struct LevelLoad {
    std::shared_ptr<const game::LevelDefinition> level;  // set only when there are no errors
    std::vector<std::string> errors;                     // every problem, in file order
    bool ok() const { return level != nullptr; }
};

// Reads a level from the text of a level file.
LevelLoad parseLevel(std::string_view text);

// The level as the text of a level file (ends with a newline), which parseLevel reads back to
// the same definition (the medals' proof time aside, which the format does not hold).
std::string exportLevel(const game::LevelDefinition& level);

// The theme's name in files ("meadow" …), for themes 0 to 11; "" otherwise.
std::string themeName(int theme);

// A short, stable digest of a file's bytes (16 hex digits): custom levels' bests and ghosts are
// kept under it, so an edited level starts fresh.
std::string contentHash(std::string_view bytes);

}  // namespace rolvanes::levelfile

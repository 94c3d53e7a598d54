// A level file named by an option or found in the levels folder, read as a player's file is
// (regular files only, without blocking, within the format's size cap) and checked in full. The
// file is only ever read: a player's level is theirs to edit, never ours to move or rewrite.
#pragma once

#include <string>

#include "levelfile/LevelFile.hpp"

namespace rolvanes::app {

struct LevelFileLoad : levelfile::LevelLoad {
    std::string hash;  // of the bytes read, when the file could be read
};

LevelFileLoad loadLevelFile(const std::string& path);

// The errors as the command line shows them: one line each, "PATH: ERROR".
std::string describeErrors(const std::string& path, const levelfile::LevelLoad& load);

}  // namespace rolvanes::app

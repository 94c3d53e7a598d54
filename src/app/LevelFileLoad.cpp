/*
 * Reads a level file into one result carrying level, errors and hash, and formats errors for
 * printing; a failed read returns early with the hash empty.
 */
#include "app/LevelFileLoad.hpp"

#include "host/PlayerFile.hpp"

namespace rolvanes::app {

LevelFileLoad loadLevelFile(const std::string& path) {
    LevelFileLoad load;
    host::FileRead read = host::readRegularFile(path, levelfile::maxFileBytes);
    if (read.kind == host::FileRead::Kind::Missing) {
        load.errors.push_back("no such file");
        return load;
    }
    if (!read.ok()) {
        load.errors.push_back(read.error);
        return load;
    }
    load.hash = levelfile::contentHash(read.content);
    // Assigns only the LevelLoad base, so the hash set above survives, and a file that fails to
    // parse still has one.
    static_cast<levelfile::LevelLoad&>(load) = levelfile::parseLevel(read.content);
    return load;
}

std::string describeErrors(const std::string& path, const levelfile::LevelLoad& load) {
    std::string out;
    for (const std::string& e : load.errors) out += path + ": " + e + "\n";
    return out;
}

}  // namespace rolvanes::app

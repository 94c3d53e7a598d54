#include "app/CustomLevelFolder.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/LevelFileLoad.hpp"
#include "game/Progress/LevelSelect.hpp"
#include "host/ProgressFile.hpp"

namespace rolvanes::app {

namespace fs = std::filesystem;

CustomLevelFolder readCustomLevels(const std::string& levelsDir, const std::string& dataDir) {
    CustomLevelFolder folder;
    if (levelsDir.empty()) return folder;
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(levelsDir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() == ".json") files.push_back(p);
    }
    std::sort(files.begin(), files.end());
    const std::size_t cap = game::LevelSelect::CUSTOM_TILES;
    if (files.size() > cap) {
        folder.leftOut = static_cast<int>(files.size() - cap);
        files.resize(cap);
    }
    for (const fs::path& p : files) {
        game::CustomLevel c;
        c.name = p.stem().string();
        LevelFileLoad load = loadLevelFile(p.string());
        if (!load.ok()) {
            c.error = load.errors.empty() ? "cannot be read" : load.errors.front();
            folder.levels.push_back(std::move(c));
            continue;
        }
        c.level = load.level;
        const std::string path =
            dataDir.empty()
                ? std::string()
                : (fs::path(dataDir) / "custom" / load.hash / "progress.json").string();
        c.progress = std::make_shared<host::ProgressFile>(path);
        folder.levels.push_back(std::move(c));
    }
    return folder;
}

std::string defaultLevelsDir() {
    std::string progress = host::ProgressFile::defaultPath();
    if (progress.empty()) return {};
    return (fs::path(progress).parent_path() / "levels").string();
}

}  // namespace rolvanes::app

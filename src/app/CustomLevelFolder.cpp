/*
 * Turns a folder of *.json files into the list of custom levels shown by the level select. A file
 * that fails to load stays in the list with its first error, and one that loads gets a progress
 * store placed by its content hash. That store wraps a ProgressFile and passes on only what
 * concerns its own level number, while the ghost toggle goes to the progress shared by the whole
 * list.
 */
#include "app/CustomLevelFolder.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/LevelFileLoad.hpp"
#include "game/Progress/LevelSelect.hpp"
#include "host/ProgressFile.hpp"

namespace rolvanes::app {

namespace fs = std::filesystem;

namespace {

// A custom level's store holds that level alone. A practice run can go on to other levels (a
// game over starts again at level 0); their passes are not this level's and are kept nowhere.
class OneLevelProgress final : public runtime::PlayerProgress {
  public:
    OneLevelProgress(std::string path, int level, std::shared_ptr<runtime::PlayerProgress> player)
        : file_(std::move(path)), level_(level), player_(std::move(player)) {}
    // Fixed at the store's own level, which is why levelReached has nothing to keep.
    int highestReached() const override { return level_; }
    runtime::LevelRecord record(int level) const override {
        return level == level_ ? file_.record(level) : runtime::LevelRecord{};
    }
    void levelReached(int) override {}
    runtime::RecordsBeaten levelPassed(const runtime::LevelPass& pass,
                                       const runtime::PoseTrack& ghost,
                                       const runtime::PassInput& input) override {
        // A pass of another level beats no records and leaves the file untouched.
        if (pass.level != level_) return {};
        return file_.levelPassed(pass, ghost, input);
    }
    std::optional<runtime::PoseTrack> ghost(int level) override {
        if (level != level_) return std::nullopt;
        return file_.ghost(level);
    }
    // The ghost toggle is the player's one, kept in their own progress.
    bool ghostShown() const override { return player_ ? player_->ghostShown() : shown_; }
    // Without a player's progress the choice lives in shown_ and is lost with this object.
    void showGhost(bool on) override {
        if (player_)
            player_->showGhost(on);
        else
            shown_ = on;
    }
    std::string saveProblem() const override { return file_.saveProblem(); }

  private:
    host::ProgressFile file_;
    int level_;
    bool shown_ = true;
    std::shared_ptr<runtime::PlayerProgress> player_;
};

}  // namespace

CustomLevelFolder readCustomLevels(const std::string& levelsDir, const std::string& dataDir,
                                   std::shared_ptr<runtime::PlayerProgress> player) {
    CustomLevelFolder folder;
    if (levelsDir.empty()) return folder;
    std::vector<fs::path> files;
    std::error_code ec;
    // The error_code overloads report failure instead of throwing. A missing folder ends the loop
    // before its first step, and an error midway keeps the files found so far.
    for (fs::directory_iterator it(levelsDir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() == ".json") files.push_back(p);
    }
    // Directory order is unspecified, so sorting must come before the cut; otherwise the files
    // kept could differ between runs.
    std::sort(files.begin(), files.end());
    const std::size_t cap = game::LevelSelect::CUSTOM_TILES;
    if (files.size() > cap) {
        // Counted before resize drops the surplus: three files over the cap give 3.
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
        // The path depends on the content hash and not on the file name, so a renamed file keeps
        // its bests.
        const std::string path =
            dataDir.empty()
                ? std::string()
                : (fs::path(dataDir) / "custom" / load.hash / "progress.json").string();
        // The theme is the number a custom level is played under, so it is the one the store
        // answers to.
        c.progress = std::make_shared<OneLevelProgress>(path, load.level->theme, player);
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

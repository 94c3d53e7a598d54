/*
 * Compares the file's time and size with the last ones seen, then its content hash with the
 * running and the shown version, and calls levelChanged only for news.
 */
#include "app/LevelWatch.hpp"

#include <system_error>
#include <utility>

#include "app/LevelFileLoad.hpp"
#include "app/Program.hpp"

namespace rolvanes::app {

LevelWatch::LevelWatch(std::string path, std::string runningHash)
    : path_(std::move(path)), runningHash_(std::move(runningHash)) {
    std::error_code ec;
    seenTime_ = std::filesystem::last_write_time(path_, ec);
    // A failed look stores values that a later good look will not match, so the file is loaded
    // once it appears.
    seenSize_ = ec ? 0 : std::filesystem::file_size(path_, ec);
    lastLook_ = std::chrono::steady_clock::now();
}

void LevelWatch::poll(Program& program) {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastLook_ < std::chrono::seconds(1)) return;
    lastLook_ = now;
    check(program);
}

void LevelWatch::check(Program& program) {
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(path_, ec);
    // Gone for a moment (an editor saving by delete and rename): look again next time.
    if (ec) return;
    const auto size = std::filesystem::file_size(path_, ec);
    if (ec || (time == seenTime_ && size == seenSize_)) return;
    // Stored before loading, so a broken file is not read again at each look.
    seenTime_ = time;
    seenSize_ = size;
    LevelFileLoad load = loadLevelFile(path_);
    // Touched but not changed, or the same broken version saved again.
    if (load.hash == runningHash_ && shownHash_.empty()) return;
    if (!load.hash.empty() && load.hash == shownHash_) return;
    if (load.ok()) {
        runningHash_ = load.hash;
        shownHash_.clear();
        program.levelChanged(load.level, {});
    } else {
        // Must not be empty: going back to the running version has to get past the first hash test
        // to replace the errors.
        shownHash_ = load.hash.empty() ? "unreadable" : load.hash;
        program.levelChanged(nullptr, load.errors);
    }
}

}  // namespace rolvanes::app

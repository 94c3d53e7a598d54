// Live reload of a level file for its author (--level-file F --watch, window only): the file is
// looked at once a second, by its change time and size, and read again only when those move; a
// save whose bytes differ from the version running is loaded in full. A good one replaces the
// level (the run starts again at its start), a broken one shows its errors and the level running
// goes on. Polling, not a change notification: it needs nothing from the window's event loop,
// sees a file replaced by an editor's rename as well as one written in place, and once a second
// is as soon as a person looks up from the editor.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

namespace rolvanes::app {

class Program;

class LevelWatch {
  public:
    // `runningHash` is the content hash of the version loaded at the start.
    LevelWatch(std::string path, std::string runningHash);

    // Between frames: at most once a second, looks at the file and tells `program` of a change.
    void poll(Program& program);
    // The same, now, whatever the time since the last look (for tests).
    void check(Program& program);

  private:
    std::string path_;
    std::string runningHash_;  // of the version running
    std::string shownHash_;    // of the version whose errors are shown, or ""
    std::filesystem::file_time_type seenTime_{};
    std::uintmax_t seenSize_ = 0;
    std::chrono::steady_clock::time_point lastLook_{};
};

}  // namespace rolvanes::app

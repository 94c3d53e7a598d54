// Replays: the input of a run as a small text file that a person can read and write.
//
//     rolvanes-replay 1
//     seed 42
//     level 3
//     0 click 320 300
//     12 down 38
//     400 up 38
//
// The first line names the format and its version. `seed` and `level` are optional and come before
// the first event, at most once each. Every event line starts with the frame at whose start it is
// delivered (frame 0 is the first frame of the run), and frames never go backwards. Key codes are
// the runtime's; click coordinates are stage units (0..640 × 0..480). Blank lines and lines
// starting with `#` are ignored. Played back with the same seed and level, a replay reproduces its
// run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rolvanes::host {

inline constexpr std::string_view kReplayHeader = "rolvanes-replay 1";

// The last frame a replay may name: a day of play at 30 frames per second.
inline constexpr std::int64_t kLastReplayFrame = 30LL * 60 * 60 * 24;

struct ReplayEvent {
    enum class Kind { Down, Up, Click };
    std::int64_t frame = 0;
    Kind kind = Kind::Down;
    int code = 0;             // key code, for Down and Up
    double x = 0.0, y = 0.0;  // stage coordinates, for Click

    bool operator==(const ReplayEvent&) const = default;
};

struct Replay {
    std::optional<std::uint64_t> seed;
    std::optional<int> level;
    std::vector<ReplayEvent> events;  // in delivery order, frames non-decreasing

    // Frames a run needs to deliver every event: one past the last event's frame, 0 when empty.
    std::int64_t framesNeeded() const { return events.empty() ? 0 : events.back().frame + 1; }

    bool operator==(const Replay&) const = default;
};

// The replay's text, exactly as `parseReplay` reads it back.
std::string formatReplay(const Replay& replay);

struct ReplayParseResult {
    std::optional<Replay> replay;  // set on success
    std::string error;             // otherwise "NAME:LINE: what is wrong", one line
    int errorLine = 0;
};

// `name` is what error messages call the text (usually its file name).
ReplayParseResult parseReplay(std::string_view text, std::string_view name = "replay");

// Reads and parses a file; a file that cannot be read is an error naming the file (line 0).
ReplayParseResult loadReplay(const std::string& path);

// Collects the input of a live run and writes it out as a replay, atomically.
class ReplayRecorder {
  public:
    ReplayRecorder(std::string path, std::optional<std::uint64_t> seed, std::optional<int> level);

    void keyDown(std::int64_t frame, int code);
    void keyUp(std::int64_t frame, int code);
    void click(std::int64_t frame, double x, double y);

    const Replay& replay() const { return replay_; }
    const std::string& path() const { return path_; }

    // Writes the whole replay; empty string on success, else a one-line reason.
    // May be called more than once (each call rewrites the file with everything so far).
    std::string save() const;

  private:
    void add(ReplayEvent event);

    std::string path_;
    Replay replay_;
};

}  // namespace rolvanes::host

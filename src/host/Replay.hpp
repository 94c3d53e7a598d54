// Replays: the input of a run as a small text file that a person can read and write.
//
//     rolvanes-replay 1
//     seed 42
//     level 3
//     0 click 320 300
//     12 down 38
//     400 up 38
//     812 quit no
//     3050 scores close
//
// The first line names the format and its version (a UTF-8 byte-order mark before it is skipped).
// `seed` and `level` are optional and come before the first event, at most once each. Every event
// line starts with the frame at whose start it is delivered (frame 0 is the first frame of the
// run), and frames never go backwards. Key codes are the runtime's, 0 to 255 (the codes a keyboard
// has); click coordinates are stage units (0..640 × 0..480). Blank lines and lines starting with
// `#` are ignored. Played back with the same seed and level, a replay reproduces its run.
//
// `quit yes|no` and `scores close` are the answers given to the window's own dialogs (the "Quit?"
// confirmation, the high-score table), at the frame count when they were given; no frame runs while
// such a dialog is up. They are no input of the game: the window takes them in playback instead of
// waiting for a player, and a replay without them plays as headless does, dialogs not opened.
// A headless run ends at a `quit yes`, where the window left. Files without these records read as
// they always did, so the version stays 1.
//
// Files are read through readRegularFile (regular files only, at most kMaxReplayBytes), and the
// recorder streams: the header at once, every event appended as it happens, so a run that is
// killed leaves a replay that plays up to its last event.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rolvanes::host {

inline constexpr std::string_view kReplayHeader = "rolvanes-replay 1";

// The last frame a replay may name: a day of play at 30 frames per second.
inline constexpr std::int64_t kLastReplayFrame = 30LL * 60 * 60 * 24;
// The largest replay file read or written: 64 MiB. A recorded hour of play is well under 1 MB.
inline constexpr std::size_t kMaxReplayBytes = 64u << 20;
// Key codes run from 0 to this.
inline constexpr int kLastKeyCode = 255;

struct ReplayEvent {
    enum class Kind { Down, Up, Click, QuitYes, QuitNo, CloseScores };
    std::int64_t frame = 0;
    Kind kind = Kind::Down;
    int code = 0;             // key code, for Down and Up
    double x = 0.0, y = 0.0;  // stage coordinates, for Click

    // A key or click the stage gets, rather than an answer to a window's dialog.
    bool isInput() const { return kind == Kind::Down || kind == Kind::Up || kind == Kind::Click; }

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

// Reads and parses a file; a file that cannot be read (missing, not a regular file, past
// kMaxReplayBytes) is an error naming the file (line 0).
ReplayParseResult loadReplay(const std::string& path);

// Quotes `text` for a one-line message: at most 80 characters, control characters and bytes that
// are not UTF-8 escaped (\x1b), so nothing in a file can reach the terminal as a command.
std::string quoteForMessage(std::string_view text);

// Records the input of a live run into a replay file as it happens: open() writes the header,
// every event is appended at once (one write each, whole lines), finish() makes it durable.
// A run killed at any point leaves a file that reads as a replay of everything up to its last
// event. Symlinks at the path are followed; what is not a regular file is refused.
class ReplayRecorder {
  public:
    ReplayRecorder(std::string path, std::optional<std::uint64_t> seed, std::optional<int> level);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Creates (or empties) the file and writes the header; "" or a one-line reason.
    std::string open();

    void keyDown(std::int64_t frame, int code);
    void keyUp(std::int64_t frame, int code);
    void click(std::int64_t frame, double x, double y);
    // The answers given to the window's dialogs.
    void quitAnswered(std::int64_t frame, bool quit);
    void scoresClosed(std::int64_t frame);

    const Replay& replay() const { return replay_; }
    const std::string& path() const { return path_; }

    // Flushes the file to disk and closes it; "" when every event is in the file, else a one-line
    // reason (a write failed, or the recording reached the limits of a replay and stopped there).
    // Opens the file first if open() was never called. Later events are not recorded.
    std::string finish();

  private:
    void add(ReplayEvent event);
    void append(const std::string& line);

    std::string path_;
    Replay replay_;
    int fd_ = -1;
    bool finished_ = false;
    std::size_t bytes_ = 0;
    std::string error_;  // the first failure; recording stops there
};

}  // namespace rolvanes::host

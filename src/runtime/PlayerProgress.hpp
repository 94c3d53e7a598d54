// What the game keeps of the player's progress between sessions, as the game sees it: the highest
// level reached, each level's best results, and the ghost of each level's fastest pass. The host
// keeps them in files (the game reads no files); a run without a host store (headless runs,
// tests, the proof replays) simply has none, and plays exactly as it would otherwise.
//
// Units: seconds are whole seconds used on the level's clock; a level's score is its stars × 100
// minus its seconds × 10, as the level summary counts it. Dates are local, YYYY-MM-DD.
//
// Calls arrive on the runtime's one thread. A store never throws: a file it cannot read or write
// costs the record, never the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace runtime {

// One level's records; each with the date it was set. A level never passed has none.
struct LevelRecord {
    bool passed = false;
    int bestScore = 0;
    std::string bestScoreDate;
    int bestSeconds = 0;  // fewest seconds used
    std::string bestSecondsDate;
    int mostStars = 0;
    std::string mostStarsDate;
    bool operator==(const LevelRecord&) const = default;
};

// One pass of a level as the level summary counts it.
struct LevelPass {
    int level = 0;
    int score = 0;
    int seconds = 0;
    int stars = 0;
};

// Which of a level's records a pass set (the first pass sets them all).
struct RecordsBeaten {
    bool score = false;
    bool seconds = false;
    bool stars = false;
    bool any() const { return score || seconds || stars; }
    bool operator==(const RecordsBeaten&) const = default;
};

// The ghost's track: for every frame of the pass, what the tank's drawing read then, as `parts`
// parts of three floats a frame (the game's tank pose: each particle's x and y in scene units and
// a third value). A frame whose first value is NaN holds no tank (none on the level then).
struct PoseTrack {
    int parts = 0;
    std::vector<float> values;  // frames × parts × 3
    std::size_t frames() const {
        return parts > 0 ? values.size() / (static_cast<std::size_t>(parts) * 3) : 0;
    }
    bool operator==(const PoseTrack&) const = default;
};

// The input of a pass from its level's start, for a replay of it: the random source's state just
// before the level was built, and each key or click by the frames since the level's start (0 is
// the frame the level started in; the keys held at the start come first, at 0).
struct PassInput {
    struct Event {
        enum class Kind { Down, Up, Click };
        long long frame = 0;
        Kind kind = Kind::Down;
        int code = 0;         // key code, for Down and Up
        double x = 0, y = 0;  // stage coordinates, for Click
        bool operator==(const Event&) const = default;
    };
    std::uint64_t seed = 0;
    int level = 0;
    // The frame of the application the level started in (0 is the first): the tank's waits count
    // from the application's start, so a replay of a pass that began in the first second must
    // begin at the same frame.
    long long startFrame = 0;
    std::vector<Event> events;
    bool operator==(const PassInput&) const = default;
};

class PlayerProgress {
  public:
    static constexpr int LEVELS = 12;

    virtual ~PlayerProgress() = default;

    // The highest level any run has arrived at, 0 when none has.
    virtual int highestReached() const = 0;
    virtual LevelRecord record(int level) const = 0;

    // A run has arrived at `level`.
    virtual void levelReached(int level) = 0;
    // A pass of a level: keeps what it beats. A pass that sets the best time also keeps its
    // ghost and its input (as a replay of the pass).
    virtual RecordsBeaten levelPassed(const LevelPass& pass, const PoseTrack& ghost,
                                      const PassInput& input = {}) = 0;

    // The stored ghost of a level's fastest pass; none when there is none or it cannot be read.
    virtual std::optional<PoseTrack> ghost(int level) = 0;

    // Whether the ghost is shown (the level select's toggle).
    virtual bool ghostShown() const = 0;
    virtual void showGhost(bool on) = 0;

    // What to tell the player after the last write that failed; "" when it was saved.
    virtual std::string saveProblem() const { return ""; }
};

}  // namespace runtime

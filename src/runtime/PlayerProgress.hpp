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

// The ghost's track: for every frame of the pass, the place of each part of the tank's drawing
// (x, y in scene units, rotation in degrees), `parts` parts a frame. A part whose x is NaN is not
// shown in that frame (no tank on the level then).
struct PoseTrack {
    int parts = 0;
    std::vector<float> values;  // frames × parts × 3
    std::size_t frames() const {
        return parts > 0 ? values.size() / (static_cast<std::size_t>(parts) * 3) : 0;
    }
    bool operator==(const PoseTrack&) const = default;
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
    // ghost.
    virtual RecordsBeaten levelPassed(const LevelPass& pass, const PoseTrack& ghost) = 0;

    // The stored ghost of a level's fastest pass; none when there is none or it cannot be read.
    virtual std::optional<PoseTrack> ghost(int level) = 0;

    // Whether the ghost is shown (the level select's toggle).
    virtual bool ghostShown() const = 0;
    virtual void showGhost(bool on) = 0;

    // What to tell the player after the last write that failed; "" when it was saved.
    virtual std::string saveProblem() const { return ""; }
};

}  // namespace runtime

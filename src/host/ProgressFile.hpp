// The player's progress in "progress.json" beside the high-score table, and the ghosts of the
// levels' fastest passes in "ghosts/" beside it.
//
// File: {"version": 1, "highestReached": 5, "ghost": true, "levels": [{"level": 0,
// "bestScore": 120, "bestScoreDate": "2027-01-01", "bestSeconds": 12, "bestSecondsDate": ...,
// "mostStars": 22, "mostStarsDate": ...}, ...]}, only passed levels listed, at most 64 kB.
//
// Every change is a read-merge-write of what is on disk now (PlayerFile), so two instances keep
// each other's records: the higher level reached and the better of each record win. A file that
// cannot be read as progress is set aside under a dated name and a fresh one begins.
//
// With each new fastest pass of a level go its ghost ("ghosts/levelN.ghost", see GhostFile) and
// its input as a replay ("ghosts/levelN.replay").
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>

#include "host/PlayerFile.hpp"
#include "runtime/PlayerProgress.hpp"

namespace rolvanes::host {

struct ProgressState {
    int highestReached = 0;
    bool ghostShown = true;
    std::array<runtime::LevelRecord, runtime::PlayerProgress::LEVELS> levels{};
    bool operator==(const ProgressState&) const = default;
};

class ProgressFile final : public runtime::PlayerProgress {
  public:
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;

    // $XDG_DATA_HOME/rolvanes/progress.json (or under ~/.local/share); "" when neither is set,
    // and the progress then lives in memory only.
    static std::string defaultPath();

    // Keeps in `record` what `pass` beats, dated `date`. A first pass sets every record; a tie
    // sets none.
    static runtime::RecordsBeaten applyPass(runtime::LevelRecord& record,
                                            const runtime::LevelPass& pass,
                                            const std::string& date);

    static std::string format(const ProgressState& state);
    static bool parse(const std::string& text, ProgressState& out);

    // Reads the progress at `path` after removing what interrupted writes left beside it. An
    // empty path keeps it in memory.
    explicit ProgressFile(std::string path);

    const ProgressState& state() const { return state_; }
    std::string ghostPath(int level) const;
    // "ghosts/levelN.replay": the fastest pass as a replay (rolvanes --replay FILE plays it).
    std::string replayPath(int level) const;

    // A replay of a pass from its input: the run starts on the pass's level with the random
    // source as it was, Enter starts play in the frame the pass started in, or at kPassStartFrame
    // when that was later, and the input follows from there.
    static std::string passReplay(const runtime::PassInput& input);
    // The tank's hop and tilt are refused in the application's first second (their waits count
    // from time 0); past it, when a pass began makes no difference, and its replay need not wait
    // long.
    static constexpr long long kPassStartFrame = 31;

    int highestReached() const override { return state_.highestReached; }
    runtime::LevelRecord record(int level) const override;
    void levelReached(int level) override;
    runtime::RecordsBeaten levelPassed(const runtime::LevelPass& pass,
                                       const runtime::PoseTrack& ghost,
                                       const runtime::PassInput& input = {}) override;
    std::optional<runtime::PoseTrack> ghost(int level) override;
    bool ghostShown() const override { return state_.ghostShown; }
    void showGhost(bool on) override;
    std::string saveProblem() const override { return saveProblem_; }

  private:
    // Applies `change` to what is on disk (or to memory without a path) and keeps the result.
    void change(const std::function<void(ProgressState&)>& apply);

    PlayerFile file_;
    ProgressState state_;
    std::string saveProblem_;
    std::map<int, runtime::PoseTrack> memoryGhosts_;  // without a path only
};

}  // namespace rolvanes::host

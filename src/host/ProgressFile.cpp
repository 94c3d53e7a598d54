/*
 * Keeps the records of each level, the highest level reached and the ghost switch in one JSON
 * file, with ghosts and input replays in a "ghosts" directory beside it. Edits go through
 * change(), which applies them to the state on disk under the file's lock and then adopts the
 * result as state_. levelPassed() does this first, because the records beaten decide whether the
 * ghost and the replay are written. With an empty path the state and the ghosts stay in memory.
 */
#include "host/ProgressFile.hpp"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "host/GhostFile.hpp"
#include "host/Leaderboard.hpp"
#include "host/Replay.hpp"
#include "runtime/Trace.hpp"

namespace rolvanes::host {

namespace {

// parse() accepts this number alone, so after raising it an existing file would be set aside as
// damaged.
constexpr int kVersion = 1;
constexpr int kLevels = runtime::PlayerProgress::LEVELS;
// A level's best pass lasts two minutes at most; its keys take well under this.
constexpr std::size_t kMaxPassReplayBytes = 4 << 20;

bool validLevel(int level) {
    return level >= 0 && level < kLevels;
}

// A whole number in [0, limit], or none.
std::optional<int> count(const nlohmann::json& object, const char* key, long long limit) {
    auto it = object.find(key);
    // A value such as 3.0 is turned down here too. The range is tested as long long, before the
    // cast to int could change a large number.
    if (it == object.end() || !it->is_number_integer()) return std::nullopt;
    long long v = it->get<long long>();
    if (v < 0 || v > limit) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<std::string> text(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    std::string s = it->get<std::string>();
    // Type and length are all that is checked, not that the text is a date.
    if (s.size() > 32) return std::nullopt;
    return s;
}

}  // namespace

std::string ProgressFile::defaultPath() {
    std::string board = Leaderboard::defaultPath();
    if (board.empty()) return {};
    return (std::filesystem::path(board).parent_path() / "progress.json").string();
}

runtime::RecordsBeaten ProgressFile::applyPass(runtime::LevelRecord& r,
                                               const runtime::LevelPass& pass,
                                               const std::string& date) {
    runtime::RecordsBeaten beaten;
    // Read before `passed` is set below: on a first pass all three records count as beaten,
    // whatever values the record holds.
    const bool first = !r.passed;
    // The comparisons are strict, so a tie keeps the older date. With 1200 points, 80 seconds and
    // 5 stars on record, a pass with 1100, 75 and 5 beats the time alone.
    beaten.score = first || pass.score > r.bestScore;
    beaten.seconds = first || pass.seconds < r.bestSeconds;
    beaten.stars = first || pass.stars > r.mostStars;
    r.passed = true;
    if (beaten.score) r.bestScore = pass.score, r.bestScoreDate = date;
    if (beaten.seconds) r.bestSeconds = pass.seconds, r.bestSecondsDate = date;
    if (beaten.stars) r.mostStars = pass.stars, r.mostStarsDate = date;
    return beaten;
}

std::string ProgressFile::format(const ProgressState& state) {
    nlohmann::json levels = nlohmann::json::array();
    for (int i = 0; i < kLevels; ++i) {
        const runtime::LevelRecord& r = state.levels[i];
        // Levels not passed are left out; the stored index tells parse() where each record
        // belongs.
        if (!r.passed) continue;
        levels.push_back({{"level", i},
                          {"bestScore", r.bestScore},
                          {"bestScoreDate", r.bestScoreDate},
                          {"bestSeconds", r.bestSeconds},
                          {"bestSecondsDate", r.bestSecondsDate},
                          {"mostStars", r.mostStars},
                          {"mostStarsDate", r.mostStarsDate}});
    }
    nlohmann::json doc = {{"version", kVersion},
                          {"highestReached", state.highestReached},
                          {"ghost", state.ghostShown},
                          {"levels", levels}};
    return doc.dump(2) + "\n";
}

bool ProgressFile::parse(const std::string& input, ProgressState& out) {
    nlohmann::json doc = nlohmann::json::parse(input, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, broken JSON gives a discarded value, which is not an object and so
    // fails here as well.
    if (!doc.is_object()) return false;
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() || *version != kVersion) return false;
    // Filled on the side and moved to `out` only at the end, so a rejected file leaves the
    // caller's state untouched.
    ProgressState state;
    auto highest = count(doc, "highestReached", kLevels - 1);
    auto ghost = doc.find("ghost");
    auto levels = doc.find("levels");
    if (!highest || ghost == doc.end() || !ghost->is_boolean() || levels == doc.end() ||
        !levels->is_array() || levels->size() > static_cast<std::size_t>(kLevels))
        return false;
    state.highestReached = *highest;
    state.ghostShown = ghost->get<bool>();
    for (const auto& e : *levels) {
        if (!e.is_object()) return false;
        auto level = count(e, "level", kLevels - 1);
        // A score can go below zero (more seconds than stars); the bounds only keep out nonsense.
        auto score = e.find("bestScore");
        auto seconds = count(e, "bestSeconds", 1 << 20);
        auto stars = count(e, "mostStars", 1 << 20);
        auto d1 = text(e, "bestScoreDate"), d2 = text(e, "bestSecondsDate"),
             d3 = text(e, "mostStarsDate");
        if (!level || score == e.end() || !score->is_number_integer() || !seconds || !stars ||
            !d1 || !d2 || !d3)
            return false;
        long long s = score->get<long long>();
        if (s < -(1 << 24) || s > (1 << 24)) return false;
        runtime::LevelRecord& r = state.levels[*level];
        if (r.passed) return false;  // a level twice
        // The values go in by position and must follow the member order of LevelRecord.
        r = {true, static_cast<int>(s), *d1, *seconds, *d2, *stars, *d3};
    }
    out = std::move(state);
    return true;
}

ProgressFile::ProgressFile(std::string path) : file_(std::move(path), kMaxFileBytes) {
    if (file_.path().empty()) return;
    removeStaleTemporaryFiles(std::filesystem::path(file_.path()).parent_path().string());
    // Level 0 only serves to find the directory, which the ghosts and replays of all levels share.
    removeStaleTemporaryFiles(std::filesystem::path(ghostPath(0)).parent_path().string());
    // When there is no usable file, state_ keeps its defaults.
    file_.load([this](const std::string& t) { return parse(t, state_); });
}

std::string ProgressFile::ghostPath(int level) const {
    if (file_.path().empty()) return {};
    return (std::filesystem::path(file_.path()).parent_path() / "ghosts" /
            ("level" + std::to_string(level) + ".ghost"))
        .string();
}

runtime::LevelRecord ProgressFile::record(int level) const {
    return validLevel(level) ? state_.levels[level] : runtime::LevelRecord{};
}

// `apply` can run twice: once on the disk state inside update(), and again on state_ if the save
// then fails. It must therefore work from the state it is given and overwrite, not add to,
// anything it captures.
void ProgressFile::change(const std::function<void(ProgressState&)>& apply) {
    saveProblem_.clear();
    if (file_.path().empty()) {
        apply(state_);
        return;
    }
    // Shared by both callbacks: the first parses the file into it, the second edits and formats
    // it.
    ProgressState onDisk;
    PlayerFileSave saved =
        file_.update([&onDisk](const std::string& t) { return parse(t, onDisk); },
                     [&](const std::optional<std::string>& current) {
                         if (!current) onDisk = ProgressState{};
                         apply(onDisk);
                         return format(onDisk);
                     });
    if (saved.ok()) {
        // Also brings in what another instance wrote since the last load.
        state_ = std::move(onDisk);
        return;
    }
    // Kept for this session at least.
    apply(state_);
    std::string cause = saved.forPlayer();
    saveProblem_ = "Could not save the progress" + (cause.empty() ? "" : ": " + cause);
    runtime::trace("progress not saved:", saved.error);
}

void ProgressFile::levelReached(int level) {
    // A quick test against memory that spares needless writes. The test inside the edit is against
    // the disk: if memory says 3 and another instance has saved 5, reaching 4 leaves 5 in place.
    if (!validLevel(level) || level <= state_.highestReached) return;
    change([level](ProgressState& s) {
        if (level > s.highestReached) s.highestReached = level;
    });
}

std::string ProgressFile::replayPath(int level) const {
    if (file_.path().empty()) return {};
    return (std::filesystem::path(file_.path()).parent_path() / "ghosts" /
            ("level" + std::to_string(level) + ".replay"))
        .string();
}

// Builds a replay that opens with a Down and an Up of code 13 on the start frame, followed by the
// events of the pass.
std::string ProgressFile::passReplay(const runtime::PassInput& input) {
    Replay replay;
    replay.seed = input.seed;
    replay.level = input.level;
    // Kept within 0 and kPassStartFrame; a start of -3 becomes 0.
    const long long start = std::clamp(input.startFrame, 0LL, kPassStartFrame);
    replay.events.push_back({start, ReplayEvent::Kind::Down, 13, 0, 0});
    replay.events.push_back({start, ReplayEvent::Kind::Up, 13, 0, 0});
    for (const runtime::PassInput::Event& e : input.events) {
        ReplayEvent out;
        // Event frames count from the start of the pass: with start at 40, an event at frame 5 is
        // written as frame 45.
        out.frame = start + e.frame;
        out.kind = e.kind == runtime::PassInput::Event::Kind::Down ? ReplayEvent::Kind::Down
                   : e.kind == runtime::PassInput::Event::Kind::Up ? ReplayEvent::Kind::Up
                                                                   : ReplayEvent::Kind::Click;
        out.code = e.code;
        out.x = e.x;
        out.y = e.y;
        replay.events.push_back(out);
    }
    return formatReplay(replay);
}

runtime::RecordsBeaten ProgressFile::levelPassed(const runtime::LevelPass& pass,
                                                 const runtime::PoseTrack& track,
                                                 const runtime::PassInput& input) {
    runtime::RecordsBeaten beaten;
    if (!validLevel(pass.level)) return beaten;
    const std::string date = Leaderboard::today();
    change([&](ProgressState& s) {
        // Passing a level is also reaching it (a practice run may start there).
        if (pass.level > s.highestReached) s.highestReached = pass.level;
        // Assigned afresh on each run, so after a failed save it tells what was beaten in the
        // state kept in memory.
        beaten = applyPass(s.levels[pass.level], pass, date);
    });
    // The ghost belongs to the fastest pass, so a better score or more stars alone leaves it as it
    // is. It is tried even when the progress itself could not be saved.
    if (beaten.seconds && !file_.path().empty() && track.frames() > 0) {
        PlayerFileSave saved = GhostFile(ghostPath(pass.level)).save(track);
        if (!saved.ok()) {
            runtime::trace("ghost not saved:", saved.error);
            // A problem with the progress file takes precedence over one with the ghost.
            if (saveProblem_.empty()) {
                std::string cause = saved.forPlayer();
                saveProblem_ = "Could not save the ghost" + (cause.empty() ? "" : ": " + cause);
            }
        }
    }
    if (beaten.seconds && !file_.path().empty()) {
        const std::string text = passReplay(input);
        PlayerFile replayFile(replayPath(pass.level), kMaxPassReplayBytes);
        // The old replay is replaced whole, so the merge ignores it; parsing it only decides
        // whether it is set aside first.
        PlayerFileSave saved = replayFile.update(
            [](const std::string& t) { return parseReplay(t).replay.has_value(); },
            [&text](const std::optional<std::string>&) { return text; });
        if (!saved.ok()) runtime::trace("pass replay not saved:", saved.error);
    }
    if (beaten.seconds && file_.path().empty()) memoryGhosts_[pass.level] = track;
    return beaten;
}

// Without a path this finds only ghosts made in this session; otherwise the file is read on each
// call.
std::optional<runtime::PoseTrack> ProgressFile::ghost(int level) {
    if (!validLevel(level)) return std::nullopt;
    if (file_.path().empty()) {
        auto it = memoryGhosts_.find(level);
        if (it == memoryGhosts_.end()) return std::nullopt;
        return it->second;
    }
    return GhostFile(ghostPath(level)).load();
}

void ProgressFile::showGhost(bool on) {
    // Setting the same value again causes no write.
    if (on == state_.ghostShown) return;
    change([on](ProgressState& s) { s.ghostShown = on; });
}

}  // namespace rolvanes::host

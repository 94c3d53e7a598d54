// The local high-score table: the ten best scores, each with the date it was made, kept in one
// small JSON file in the player's data directory.
//
// File: {"version": 1, "scores": [{"score": 1200, "date": "2026-12-23"}, ...]}, best first, at most
// 1 MB. It goes through PlayerFile: rewritten whole and atomically on every change, so a crash
// never leaves half a table; each submit re-reads the table under the file's lock and adds the
// score to what is there, so two instances keep each other's scores. A file that cannot be read as
// such a table (damaged, hand-edited into nonsense, from a future version, too large) is set aside
// under a dated name with one debug message, and a fresh table begins.
//
// Order: higher scores first; among equal scores the earlier one stays ahead.
#pragma once

#include <string>
#include <vector>

#include "host/PlayerFile.hpp"

namespace rolvanes::host {

struct LeaderboardEntry {
    int score = 0;
    std::string date;  // local date, YYYY-MM-DD
    bool operator==(const LeaderboardEntry&) const = default;
};

class Leaderboard {
  public:
    static constexpr std::size_t kSize = 10;
    // Ten scores take well under a kilobyte; anything near this is not a table of ours.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

    // $XDG_DATA_HOME/rolvanes/leaderboard.json, or ~/.local/share/rolvanes/leaderboard.json;
    // "" when neither variable is set (the table then lives in memory only).
    static std::string defaultPath();
    // Today's local date as YYYY-MM-DD.
    static std::string today();

    // Reads the table at `path` (see above for a damaged file), after removing what interrupted
    // writes left in its directory. An empty path keeps the table in memory.
    explicit Leaderboard(std::string path);

    const std::vector<LeaderboardEntry>& entries() const { return entries_; }
    const std::string& path() const { return file_.path(); }

    // Adds a score made on `date` to the table as it is on disk now. Returns its place (0 is the
    // best) when it made the table, -1 when it did not. A write that fails is reported in `error`
    // (one line) and in saveProblem(); the table in memory keeps the score for this session.
    int submit(int score, const std::string& date, std::string* error = nullptr);

    // What to tell the player after the last submit whose score could not be saved
    // ("Could not save the score: disk full"); "" when it was saved or did not make the table.
    const std::string& saveProblem() const { return saveProblem_; }

  private:
    static std::string format(const std::vector<LeaderboardEntry>& entries);
    static int place(const std::vector<LeaderboardEntry>& table, int score);

    PlayerFile file_;
    std::vector<LeaderboardEntry> entries_;
    std::string saveProblem_;
};

}  // namespace rolvanes::host

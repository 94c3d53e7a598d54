// The local high-score table: the ten best scores, each with the date it was made, kept in one
// small JSON file in the player's data directory.
//
// File: {"version": 1, "scores": [{"score": 1200, "date": "2026-12-23"}, ...]}, best first. It is
// rewritten whole and atomically on every change, so a crash never leaves half a table. A file that
// cannot be read as such a table (damaged, hand-edited into nonsense, from a future version) is
// moved aside to "<name>.damaged" with one debug message, and a fresh table begins; the old file
// is kept for whoever wants to look at it, never silently overwritten.
//
// Order: higher scores first; among equal scores the earlier one stays ahead.
#pragma once

#include <string>
#include <vector>

namespace rolvanes::host {

struct LeaderboardEntry {
    int score = 0;
    std::string date;  // local date, YYYY-MM-DD
    bool operator==(const LeaderboardEntry&) const = default;
};

class Leaderboard {
  public:
    static constexpr std::size_t kSize = 10;

    // $XDG_DATA_HOME/rolvanes/leaderboard.json, or ~/.local/share/rolvanes/leaderboard.json;
    // "" when neither variable is set (the table then lives in memory only).
    static std::string defaultPath();
    // Today's local date as YYYY-MM-DD.
    static std::string today();

    // Reads the table at `path` (see above for a damaged file). An empty path keeps the table in
    // memory.
    explicit Leaderboard(std::string path);

    const std::vector<LeaderboardEntry>& entries() const { return entries_; }
    const std::string& path() const { return path_; }

    // Adds a score made on `date`. Returns its place (0 is the best) when it made the table,
    // -1 when it did not. The file is rewritten when the table changed; a write that fails is
    // reported in `error` (one line) and the table in memory keeps the score.
    int submit(int score, const std::string& date, std::string* error = nullptr);

  private:
    void load();
    std::string save() const;

    std::string path_;
    std::vector<LeaderboardEntry> entries_;
};

}  // namespace rolvanes::host

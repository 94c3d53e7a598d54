#include "host/Leaderboard.hpp"

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include <nlohmann/json.hpp>

namespace rolvanes::host {

namespace {

constexpr int kVersion = 1;

// Checks the shape only: ten characters, digits with dashes at index 4 and 7, so 2026-02-31
// passes. The length test comes first because the indexing relies on it.
bool plausibleDate(const std::string& d) {
    if (d.size() != 10 || d[4] != '-' || d[7] != '-') return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (d[i] < '0' || d[i] > '9') return false;
    return true;
}

// The table in `text`, or false when it is not one.
bool parseTable(const std::string& text, std::vector<LeaderboardEntry>& out) {
    // With exceptions off, malformed text yields a discarded value, which is not an object, so the
    // next test rejects it.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) return false;
    auto version = doc.find("version");
    auto scores = doc.find("scores");
    if (version == doc.end() || !version->is_number_integer() || *version != kVersion) return false;
    if (scores == doc.end() || !scores->is_array() || scores->size() > Leaderboard::kSize)
        return false;
    // Entries collect in a local table, so a rejection halfway leaves out untouched.
    std::vector<LeaderboardEntry> table;
    for (const auto& e : *scores) {
        if (!e.is_object()) return false;
        auto score = e.find("score");
        auto date = e.find("date");
        if (score == e.end() || !score->is_number_integer()) return false;
        if (date == e.end() || !date->is_string()) return false;
        auto value = score->get<long long>();
        if (value < INT32_MIN || value > INT32_MAX) return false;
        LeaderboardEntry entry{static_cast<int>(value), date->get<std::string>()};
        if (!plausibleDate(entry.date)) return false;
        // Equal neighbours pass: 500, 300, 300 is accepted, 300, 500 is not.
        if (!table.empty() && table.back().score < entry.score) return false;  // not best first
        table.push_back(std::move(entry));
    }
    out = std::move(table);
    return true;
}

}  // namespace

std::string Leaderboard::defaultPath() {
    namespace fs = std::filesystem;
    const char* data = std::getenv("XDG_DATA_HOME");
    fs::path base;
    // XDG asks for a relative value to be ignored.
    if (data && *data && fs::path(data).is_absolute()) {
        base = data;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".local" / "share";
    } else {
        return {};
    }
    return (base / "rolvanes" / "leaderboard.json").string();
}

std::string Leaderboard::today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &local);
    return buf;
}

Leaderboard::Leaderboard(std::string path) : file_(std::move(path), kMaxFileBytes) {
    if (file_.path().empty()) return;
    removeStaleTemporaryFiles(std::filesystem::path(file_.path()).parent_path().string());
    file_.load([this](const std::string& text) { return parseTable(text, entries_); });
}

std::string Leaderboard::format(const std::vector<LeaderboardEntry>& entries) {
    nlohmann::json scores = nlohmann::json::array();
    for (const auto& e : entries) scores.push_back({{"score", e.score}, {"date", e.date}});
    nlohmann::json doc = {{"version", kVersion}, {"scores", scores}};
    return doc.dump(2) + "\n";
}

int Leaderboard::place(const std::vector<LeaderboardEntry>& table, int score) {
    std::size_t at = 0;
    while (at < table.size() && table[at].score >= score) ++at;
    return at < kSize ? static_cast<int>(at) : -1;
}

int Leaderboard::submit(int score, const std::string& date, std::string* error) {
    // Whatever is stored must read back as a table.
    LeaderboardEntry entry{score, plausibleDate(date) ? date : today()};
    auto insert = [&entry](std::vector<LeaderboardEntry>& table) {
        int at = place(table, entry.score);
        if (at < 0) return at;
        table.insert(table.begin() + at, entry);
        if (table.size() > kSize) table.resize(kSize);
        return at;
    };
    saveProblem_.clear();
    if (file_.path().empty()) return insert(entries_);
    // The file, not this instance's memory, is the table: another instance may have added scores
    // since it was read.
    std::vector<LeaderboardEntry> onDisk;
    int at = -1;
    bool changed = false, merged = false;
    PlayerFileSave saved =
        file_.update([&onDisk](const std::string& text) { return parseTable(text, onDisk); },
                     [&](const std::optional<std::string>& current) {
                         if (!current) onDisk.clear();
                         at = insert(onDisk);
                         changed = at >= 0;
                         return format(onDisk);
                     });
    if (saved.ok()) {
        entries_ = std::move(onDisk);
        if (!changed) at = place(entries_, score);
        if (error) error->clear();
        return changed ? at : -1;
    }
    // The file is unchanged; the score stays in this session's table (with what the file held
    // when it could be read), and the player is told it will not outlive the session.
    if (merged)
        entries_ = std::move(onDisk);
    else
        at = insert(entries_);
    if (at >= 0) {
        std::string cause = saved.forPlayer();
        saveProblem_ = "Could not save the score" + (cause.empty() ? "" : ": " + cause);
    }
    if (error) *error = saved.error;
    return at;
}

}  // namespace rolvanes::host

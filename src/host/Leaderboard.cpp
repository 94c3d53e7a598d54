/*
 * Keeps a ranked list of scores in memory and mirrors it to a JSON file. The constructor loads the
 * table once, and parseTable accepts the file only as a whole: one bad entry rejects it all, and
 * load() then tries to move the file aside. submit() finds the place of a new score, inserts it,
 * trims the list and writes it out through save(). With an empty path load() and save() return at
 * once.
 */
#include "host/Leaderboard.hpp"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "render/AtomicFile.hpp"
#include "runtime/Trace.hpp"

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

Leaderboard::Leaderboard(std::string path) : path_(std::move(path)) {
    load();
}

void Leaderboard::load() {
    namespace fs = std::filesystem;
    if (path_.empty()) return;
    std::error_code ec;
    if (!fs::exists(path_, ec)) return;  // no games finished yet
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (in && parseTable(text.str(), entries_)) return;
    entries_.clear();
    // A table set aside earlier stays where it is: each damaged file gets a name of its own.
    std::string aside = path_ + ".damaged";
    for (int n = 2; fs::exists(aside, ec) && n < 1000; ++n)
        aside = path_ + ".damaged-" + std::to_string(n);
    fs::rename(path_, aside, ec);
    if (ec)
        runtime::trace("leaderboard: " + path_ + " is damaged and could not be moved aside (" +
                       ec.message() + "); a fresh table begins");
    else
        runtime::trace("leaderboard: " + path_ + " is damaged; kept as " + aside +
                       ", a fresh table begins");
}

std::string Leaderboard::save() const {
    namespace fs = std::filesystem;
    if (path_.empty()) return {};
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);
    if (ec) return "cannot create the directory of " + path_ + ": " + ec.message();
    nlohmann::json scores = nlohmann::json::array();
    // Each date has passed plausibleDate or comes from today(), so it is plain ASCII and dump()
    // cannot throw over invalid UTF-8.
    for (const auto& e : entries_) scores.push_back({{"score", e.score}, {"date", e.date}});
    nlohmann::json doc = {{"version", kVersion}, {"scores", scores}};
    return render::writeFileAtomically(path_, doc.dump(2) + "\n");
}

int Leaderboard::submit(int score, const std::string& date, std::string* error) {
    // The scan passes equal scores, so with 500, 300, 300 stored a new 300 gets place 3 and a 400
    // gets place 1.
    std::size_t place = 0;
    while (place < entries_.size() && entries_[place].score >= score) ++place;
    // A full table whose ten scores are all equal or higher ends here, without a write and with
    // error left as it was.
    if (place >= kSize) return -1;
    // Whatever is stored must read back as a table.
    std::string when = plausibleDate(date) ? date : today();
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(place), {score, when});
    // Inserting into a full table makes eleven entries; the lowest, at the end, is dropped.
    if (entries_.size() > kSize) entries_.resize(kSize);
    std::string why = save();
    if (error) *error = why;
    return static_cast<int>(place);
}

}  // namespace rolvanes::host

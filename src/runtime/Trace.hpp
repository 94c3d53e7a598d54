// The developer's debug log. Never shown to the player: lines are kept in memory (the most
// recent ones, for tests to read) and echoed to stderr only when echo is switched on
// (--debug-log).
#pragma once

#include <cstddef>
#include <deque>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace runtime {

class DebugLog {
  public:
    static constexpr std::size_t KEEP = 4096;  // lines kept; older ones are dropped

    void write(std::string_view line);
    void setEcho(bool toStderr) { echo_ = toStderr; }
    bool echo() const { return echo_; }
    const std::deque<std::string>& lines() const { return lines_; }
    bool contains(std::string_view line) const;  // a whole line equal to `line`
    void clear() { lines_.clear(); }

  private:
    std::deque<std::string> lines_;
    bool echo_ = false;
};

// Writes one line to the current context's log; its arguments are joined with spaces, as the
// stream operator writes them. Without a current context the line goes nowhere.
void trace(std::string_view line);
template <class... Args>
requires(sizeof...(Args) != 1 ||
         !(std::is_convertible_v<Args, std::string_view> && ...)) void trace(const Args&... args) {
    std::ostringstream out;
    bool first = true;
    ((out << (first ? "" : " ") << args, first = false), ...);
    trace(std::string_view(out.str()));
}

}  // namespace runtime

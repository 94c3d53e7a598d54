/*
 * Converts between replay text and a list of key and click events stamped with frame numbers.
 * parseReplay hands the text to a Parser, which checks the header line and then passes each
 * further line through record() to setting() or event() until one fails; loadReplay reads a file
 * and goes the same way. ReplayRecorder gathers events in memory and writes them only in save(),
 * through formatReplay. Recorder and parser share the stage bounds, so a recorded click passes the
 * parser's range check.
 */
#include "host/Replay.hpp"

#include <cassert>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "render/AtomicFile.hpp"

namespace rolvanes::host {

namespace {

// Both bounds are inclusive. The error texts in event() spell out 640 and 480, so they must change
// together with these values.
constexpr double kStageWidth = 640.0;
constexpr double kStageHeight = 480.0;

// Splits at runs of blanks and tabs: "12  down 38" gives three tokens, a blank line none. The
// tokens are views into the line and live only as long as its text.
std::vector<std::string_view> tokens(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Trailing blanks leave start at the end of the line; this test keeps an empty token out,
        // which record() relies on when it calls front().
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The whole token must be consumed, so "12x" fails, and so does a number too large for Int.
// from_chars also takes no leading plus sign, and no minus for an unsigned type.
template <typename Int>
bool parseInt(std::string_view token, Int& out) {
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), out);
    return ec == std::errc() && end == token.data() + token.size();
}

// from_chars accepts "inf" and "nan". A NaN would slip through the callers' range tests, since its
// comparisons are false, hence the test for a finite value.
bool parseReal(std::string_view token, double& out) {
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), out);
    return ec == std::errc() && end == token.data() + token.size() && std::isfinite(out);
}

std::string quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// One pass over the lines; the first problem found ends it.
class Parser {
  public:
    explicit Parser(std::string_view name) : name_(name) {}

    ReplayParseResult run(std::string_view text) {
        std::vector<std::string_view> lines;
        // Empty lines are kept so that line numbers in messages match the text, but a final
        // newline adds no extra line: "a\n\nb\n" gives three lines.
        for (std::size_t pos = 0; pos < text.size();) {
            std::size_t end = text.find('\n', pos);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(pos, end - pos);
            // Text with CRLF line ends parses the same as text with plain newlines.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            lines.push_back(line);
            pos = end + 1;
        }
        if (lines.empty()) {
            fail(1,
                 "expected " + quoted(kReplayHeader) + " as the first line, found an empty file");
        } else if (trimRight(lines[0]) != kReplayHeader) {
            fail(1, "expected " + quoted(kReplayHeader) + " as the first line, found " +
                        quoted(lines[0]));
        }
        for (std::size_t i = 1; i < lines.size() && error_.empty(); ++i)
            record(static_cast<int>(i) + 1, lines[i]);

        ReplayParseResult result;
        // On failure the events read so far are not handed out.
        if (!error_.empty()) {
            result.error = error_;
            result.errorLine = errorLine_;
        } else {
            result.replay = std::move(replay_);
        }
        return result;
    }

  private:
    static std::string_view trimRight(std::string_view s) {
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
        return s;
    }

    // The message is never empty, so an empty error_ can stand for "no problem yet" in run().
    void fail(int line, const std::string& what) {
        error_ = std::string(name_) + ":" + std::to_string(line) + ": " + what;
        errorLine_ = line;
    }

    void record(int line, std::string_view text) {
        auto t = tokens(text);
        // A # opens a comment only as the start of the first token; after an event it counts as
        // extra tokens and the line is refused.
        if (t.empty() || t[0].front() == '#') return;
        if (t[0] == "seed" || t[0] == "level") {
            setting(line, t);
            return;
        }
        event(line, t);
    }

    void setting(int line, const std::vector<std::string_view>& t) {
        if (!replay_.events.empty())
            return fail(line, quoted(t[0]) + " must come before the first event");
        if (t.size() != 2) return fail(line, quoted(t[0]) + " takes exactly one number");
        if (t[0] == "seed") {
            // The optional tells a given seed of 0 from no seed, so a repeat is caught even then.
            if (replay_.seed) return fail(line, "the seed is given twice");
            std::uint64_t seed = 0;
            if (!parseInt(t[1], seed))
                return fail(line, "bad seed " + quoted(t[1]) + " (a whole number 0 or more)");
            replay_.seed = seed;
        } else {
            if (replay_.level) return fail(line, "the level is given twice");
            int level = 0;
            if (!parseInt(t[1], level) || level < 0 || level > 11)
                return fail(line, "bad level " + quoted(t[1]) + " (0 to 11)");
            replay_.level = level;
        }
    }

    // Fills a local event and appends it only after every check has passed. Any first word other
    // than seed or level lands here, which is why the frame error names those too.
    void event(int line, const std::vector<std::string_view>& t) {
        ReplayEvent e;
        if (!parseInt(t[0], e.frame) || e.frame < 0)
            return fail(line,
                        "expected a frame number, \"seed\" or \"level\", found " + quoted(t[0]));
        // A replay is played to its last frame: an absurd frame number would keep a headless
        // run busy for years (and overflow the frame count at the very top of the range).
        if (e.frame > kLastReplayFrame)
            return fail(line, "frame " + std::to_string(e.frame) +
                                  " is past the last frame a replay may use (" +
                                  std::to_string(kLastReplayFrame) + ", a day of play)");
        // Equal frames are allowed and keep their order in the text: 10, 10, 12 passes, 10, 9 does
        // not.
        if (!replay_.events.empty() && e.frame < replay_.events.back().frame)
            return fail(line, "frame " + std::to_string(e.frame) + " comes after frame " +
                                  std::to_string(replay_.events.back().frame));
        if (t.size() < 2) return fail(line, "frame " + std::string(t[0]) + " has no event");
        if (t[1] == "down" || t[1] == "up") {
            e.kind = t[1] == "down" ? ReplayEvent::Kind::Down : ReplayEvent::Kind::Up;
            if (t.size() != 3) return fail(line, quoted(t[1]) + " takes one key code");
            if (!parseInt(t[2], e.code) || e.code < 0)
                return fail(line, "bad key code " + quoted(t[2]));
        } else if (t[1] == "click") {
            e.kind = ReplayEvent::Kind::Click;
            if (t.size() != 4) return fail(line, "\"click\" takes two coordinates");
            if (!parseReal(t[2], e.x) || e.x < 0.0 || e.x > kStageWidth)
                return fail(line, "bad click x " + quoted(t[2]) + " (0 to 640)");
            if (!parseReal(t[3], e.y) || e.y < 0.0 || e.y > kStageHeight)
                return fail(line, "bad click y " + quoted(t[3]) + " (0 to 480)");
        } else {
            return fail(line, "unknown event " + quoted(t[1]) + " (down, up or click)");
        }
        replay_.events.push_back(e);
    }

    // A view, not a copy: the name must outlive the parser.
    std::string_view name_;
    Replay replay_;
    std::string error_;
    int errorLine_ = 0;
};

// Without a precision to_chars writes the shortest text that reads back as the same double, and
// ignores the locale.
std::string number(double v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    assert(ec == std::errc());
    return std::string(buf, end);
}

}  // namespace

std::string formatReplay(const Replay& replay) {
    std::string out(kReplayHeader);
    out += '\n';
    // Seed and level go before the events because the parser refuses them afterwards. An unset one
    // writes no line.
    if (replay.seed) out += "seed " + std::to_string(*replay.seed) + "\n";
    if (replay.level) out += "level " + std::to_string(*replay.level) + "\n";
    for (const ReplayEvent& e : replay.events) {
        out += std::to_string(e.frame);
        switch (e.kind) {
            case ReplayEvent::Kind::Down:
                out += " down " + std::to_string(e.code);
                break;
            case ReplayEvent::Kind::Up:
                out += " up " + std::to_string(e.code);
                break;
            case ReplayEvent::Kind::Click:
                out += " click " + number(e.x) + " " + number(e.y);
                break;
        }
        out += '\n';
    }
    return out;
}

ReplayParseResult parseReplay(std::string_view text, std::string_view name) {
    return Parser(name).run(text);
}

ReplayParseResult loadReplay(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    // An empty file sets the fail state on content, not on in, so it still reaches the parser,
    // which reports it as empty.
    if (in) content << in.rdbuf();
    if (!in || in.bad()) {
        ReplayParseResult result;
        result.error = "cannot read replay " + path;
        return result;
    }
    return parseReplay(content.str(), path);
}

ReplayRecorder::ReplayRecorder(std::string path, std::optional<std::uint64_t> seed,
                               std::optional<int> level)
    : path_(std::move(path)) {
    replay_.seed = seed;
    replay_.level = level;
    // Room to avoid early reallocations, not a limit.
    replay_.events.reserve(4096);
}

void ReplayRecorder::keyDown(std::int64_t frame, int code) {
    // The zeros fill x and y, which formatReplay does not write for keys.
    add({frame, ReplayEvent::Kind::Down, code, 0.0, 0.0});
}

void ReplayRecorder::keyUp(std::int64_t frame, int code) {
    add({frame, ReplayEvent::Kind::Up, code, 0.0, 0.0});
}

void ReplayRecorder::click(std::int64_t frame, double x, double y) {
    // The window maps clicks onto the stage; a click on the bars around it never reaches here,
    // but rounding at the very edge may, and the file must stay readable.
    x = std::fmin(std::fmax(x, 0.0), kStageWidth);
    // fmax returns the other operand for a NaN, so even that ends up as 0.
    y = std::fmin(std::fmax(y, 0.0), kStageHeight);
    add({frame, ReplayEvent::Kind::Click, 0, x, y});
}

void ReplayRecorder::add(ReplayEvent event) {
    // With NDEBUG these checks vanish, and frame order rests on the caller alone; a recording that
    // goes backwards would be refused by the parser.
    assert(event.frame >= 0 && "a replay frame must be 0 or more");
    assert((replay_.events.empty() || event.frame >= replay_.events.back().frame) &&
           "replay events must be recorded in frame order");
    replay_.events.push_back(event);
}

// Leaves the recording as it is, so a later call writes the whole of it again with whatever was
// added since.
std::string ReplayRecorder::save() const {
    return render::writeFileAtomically(path_, formatReplay(replay_));
}

}  // namespace rolvanes::host

/*
 * Reads replay text into a Replay, writes one back as text, and streams a live run's input to
 * disk. loadReplay passes a file's content to parseReplay, which runs a one-shot Parser over its
 * lines up to the first problem. formatReplay and ReplayRecorder both build their text with
 * headerOf and linesOf, so a saved and a recorded replay look alike. In the recorder the input
 * methods go through add(), which checks the limits before append() writes. Its first failure
 * stays in error_: recording stops there and finish() reports it.
 */
#include "host/Replay.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "host/PlayerFile.hpp"
#include "render/AtomicFile.hpp"

namespace rolvanes::host {

namespace {

// Both limits are inclusive and shared by the parser's range checks and the clamping in
// ReplayRecorder::click, so the two agree on which clicks are valid.
constexpr double kStageWidth = 640.0;
constexpr double kStageHeight = 480.0;

// Splits at spaces and tabs, runs of them counting as one: "12  down\t38" gives three tokens. The
// tokens are views into `line`, so its text must outlive them, and none is ever empty; a blank
// line gives an empty vector.
std::vector<std::string_view> tokens(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Succeeds only when the whole token is one number that fits Int: "12x" stops at the x and fails,
// and so does a value out of range. from_chars takes no leading '+' or blank, and no minus sign
// for an unsigned Int, which keeps a seed of "-1" out. After a failure `out` may still have
// changed ("12x" leaves 12), so callers must not use it.
template <typename Int>
bool parseInt(std::string_view token, Int& out) {
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), out);
    return ec == std::errc() && end == token.data() + token.size();
}

// from_chars also reads "inf" and "nan", hence the isfinite test: a NaN would pass the callers'
// range checks, as it compares neither below 0 nor above the limit.
bool parseReal(std::string_view token, double& out) {
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), out);
    return ec == std::errc() && end == token.data() + token.size() && std::isfinite(out);
}

std::string quoted(std::string_view s) {
    return quoteForMessage(s);
}

// The length of the UTF-8 sequence starting at s[i], or 0 when it is not a valid one.
std::size_t utf8Length(std::string_view s, std::size_t i) {
    // The bytes are compared as unsigned, because a plain char may be signed and everything from
    // 0x80 up would then be negative.
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    // The top bits of the first byte give the length: 0xc3 >> 5 is 0x6, so two bytes. A
    // continuation byte (0x80 to 0xbf) matches no case and gives 0, as it cannot start a sequence.
    std::size_t n = c < 0x80           ? 1
                    : (c >> 5) == 0x6  ? 2
                    : (c >> 4) == 0xe  ? 3
                    : (c >> 3) == 0x1e ? 4
                                       : 0;
    // A sequence cut off by the end of the text is refused here, before the loop reads its later
    // bytes.
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xc0) != 0x80) return 0;
    if (n == 2 && c < 0xc2) return 0;  // overlong
    // C1 controls (U+0080..U+009F) act on terminals as much as C0 ones do.
    if (n == 2 && c == 0xc2 && byte(i + 1) < 0xa0) return 0;
    return n;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// One pass over the lines; the first problem found ends it.
class Parser {
  public:
    explicit Parser(std::string_view name) : name_(name) {}

    // Meant to be called once per Parser: events and error collect in the members, and a
    // successful run moves the replay out.
    ReplayParseResult run(std::string_view text) {
        // Editors on some desktops start every UTF-8 file with a byte-order mark.
        if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
            text.remove_prefix(kByteOrderMark.size());
        std::vector<std::string_view> lines;
        // Blank lines are kept in the list so that an index plus one is the line number in
        // messages. A newline at the very end adds no further line: "a\n\nb\n" gives three.
        for (std::size_t pos = 0; pos < text.size();) {
            std::size_t end = text.find('\n', pos);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(pos, end - pos);
            // Files with CRLF line ends read like those with LF.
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
        // A bad header has already set error_, so this loop then does not run at all.
        for (std::size_t i = 1; i < lines.size() && error_.empty(); ++i)
            record(static_cast<int>(i) + 1, lines[i]);

        ReplayParseResult result;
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

    // Returns nothing so that the checks can write `return fail(...)`. The loop in run() stops
    // once error_ is set, so the first message is the one reported.
    void fail(int line, const std::string& what) {
        error_ = std::string(name_) + ":" + std::to_string(line) + ": " + what;
        errorLine_ = line;
    }

    // The '#' is looked for in the first token, so an indented comment line is skipped too. After
    // an event it is no comment: "12 down 38 # jump" has five tokens and is refused.
    void record(int line, std::string_view text) {
        auto t = tokens(text);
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
            if (replay_.seed) return fail(line, "the seed is given twice");
            std::uint64_t seed = 0;
            // Parsed into a local first, so that a bad number never reaches replay_.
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

    // Checks the frame first, then the kind and its arguments, and stores the event only when all
    // of it is valid. The token counts include the frame and the kind, so a key event has 3 and a
    // click 4.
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
        // Equal frames are allowed, as several events may fall in one frame. Comparing with the
        // last event is enough, since the earlier ones passed this same check.
        if (!replay_.events.empty() && e.frame < replay_.events.back().frame)
            return fail(line, "frame " + std::to_string(e.frame) + " comes after frame " +
                                  std::to_string(replay_.events.back().frame));
        if (t.size() < 2) return fail(line, "frame " + std::string(t[0]) + " has no event");
        if (t[1] == "down" || t[1] == "up") {
            e.kind = t[1] == "down" ? ReplayEvent::Kind::Down : ReplayEvent::Kind::Up;
            if (t.size() != 3) return fail(line, quoted(t[1]) + " takes one key code");
            if (!parseInt(t[2], e.code) || e.code < 0 || e.code > kLastKeyCode)
                return fail(line, "bad key code " + quoted(t[2]) + " (0 to " +
                                      std::to_string(kLastKeyCode) + ")");
        } else if (t[1] == "click") {
            e.kind = ReplayEvent::Kind::Click;
            if (t.size() != 4) return fail(line, "\"click\" takes two coordinates");
            if (!parseReal(t[2], e.x) || e.x < 0.0 || e.x > kStageWidth)
                return fail(line, "bad click x " + quoted(t[2]) + " (0 to 640)");
            if (!parseReal(t[3], e.y) || e.y < 0.0 || e.y > kStageHeight)
                return fail(line, "bad click y " + quoted(t[3]) + " (0 to 480)");
        } else if (t[1] == "quit") {
            if (t.size() != 3 || (t[2] != "yes" && t[2] != "no"))
                return fail(line, "\"quit\" takes yes or no");
            e.kind = t[2] == "yes" ? ReplayEvent::Kind::QuitYes : ReplayEvent::Kind::QuitNo;
        } else if (t[1] == "scores") {
            if (t.size() != 3 || t[2] != "close") return fail(line, "\"scores\" takes close");
            e.kind = ReplayEvent::Kind::CloseScores;
        } else {
            return fail(line,
                        "unknown event " + quoted(t[1]) + " (down, up, click, quit or scores)");
        }
        replay_.events.push_back(e);
    }

    std::string_view name_;
    Replay replay_;
    std::string error_;
    int errorLine_ = 0;
};

std::string number(double v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    assert(ec == std::errc());
    return std::string(buf, end);
}

// The tests ask whether a value is present, not whether it is nonzero, so seed 0 and level 0 are
// written too.
std::string headerOf(const Replay& replay) {
    std::string out(kReplayHeader);
    out += '\n';
    if (replay.seed) out += "seed " + std::to_string(*replay.seed) + "\n";
    if (replay.level) out += "level " + std::to_string(*replay.level) + "\n";
    return out;
}

// Writes one line per event, in the form Parser::event reads. A new kind needs a case here and a
// branch there: without the case its line would hold just the frame, which the parser refuses as
// having no event.
std::string linesOf(const std::vector<ReplayEvent>& events) {
    std::string out;
    for (const ReplayEvent& e : events) {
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
            case ReplayEvent::Kind::QuitYes:
                out += " quit yes";
                break;
            case ReplayEvent::Kind::QuitNo:
                out += " quit no";
                break;
            case ReplayEvent::Kind::CloseScores:
                out += " scores close";
                break;
        }
        out += '\n';
    }
    return out;
}

}  // namespace

std::string formatReplay(const Replay& replay) {
    return headerOf(replay) + linesOf(replay.events);
}

std::string quoteForMessage(std::string_view text) {
    constexpr std::size_t kMaxShown = 80;
    std::string out = "\"";
    std::size_t shown = 0, i = 0;
    // The limit counts characters as shown, not bytes: a valid multi-byte sequence or an escaped
    // byte each count as one, so no sequence is cut in half.
    for (; i < text.size() && shown < kMaxShown; ++shown) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t n = utf8Length(text, i);
        if (n == 1 && c >= 0x20 && c != 0x7f && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else if (n > 1) {
            out.append(text.substr(i, n));
        } else {
            static const char* hex = "0123456789abcdef";
            if (c == '"' || c == '\\') {
                out += '\\';
                out += static_cast<char>(c);
            } else {
                out += "\\x";
                out += hex[c >> 4];
                out += hex[c & 0xf];
            }
            // An escape uses up one byte, also where utf8Length gave 0, so the loop moves on and
            // the next byte is judged afresh. The bytes c2 85, a C1 control, come out as \xc2\x85.
            n = 1;
        }
        i += n;
    }
    out += '"';
    // The count is that of the whole text, not of the part left out: 100 letters show 80 and then
    // "... (100 bytes)".
    if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

ReplayParseResult parseReplay(std::string_view text, std::string_view name) {
    return Parser(name).run(text);
}

// The path serves as the name in parse errors. When the file cannot be read, errorLine keeps its
// 0, as no line is to blame.
ReplayParseResult loadReplay(const std::string& path) {
    FileRead read = readRegularFile(path, kMaxReplayBytes);
    if (read.ok()) return parseReplay(read.content, path);
    ReplayParseResult result;
    switch (read.kind) {
        case FileRead::Kind::Missing:
            result.error = "cannot read replay " + path + ": there is no such file";
            break;
        case FileRead::Kind::TooLarge:
            result.error = "cannot read replay " + path + ": it is larger than " +
                           std::to_string(kMaxReplayBytes >> 20) + " MB, the most a replay may be";
            break;
        default:
            result.error = read.error;
            break;
    }
    return result;
}

// Touches no file yet. The seed and level are stored here because open() writes them into the
// header, which is not rewritten afterwards.
ReplayRecorder::ReplayRecorder(std::string path, std::optional<std::uint64_t> seed,
                               std::optional<int> level)
    : path_(std::move(path)) {
    replay_.seed = seed;
    replay_.level = level;
    replay_.events.reserve(4096);
}

// Closes the descriptor without syncing or reporting errors; a caller who needs to know that the
// recording is complete calls finish() first.
ReplayRecorder::~ReplayRecorder() {
    if (fd_ >= 0) ::close(fd_);
}

std::string ReplayRecorder::open() {
    // A repeated call while the file is open does not write the header again, and one after a
    // failure returns the same reason without retrying.
    if (fd_ >= 0 || !error_.empty()) return error_;
    std::string target = render::resolveWriteTarget(path_, error_);
    if (!error_.empty()) return error_;
    // The header goes in atomically, so that the file is a replay from the first moment on: a run
    // killed right at its start leaves the previous file or an empty replay, never an empty file.
    const std::string header = headerOf(replay_);
    error_ = render::writeFileAtomically(target, header);
    if (!error_.empty()) return error_;
    // Opened without O_CREAT, since the atomic write has just put the file there. O_APPEND makes
    // each write land after the header and earlier events.
    fd_ = ::open(target.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) {
        error_ = "cannot write " + path_ + " (" + std::strerror(errno) + ")";
        return error_;
    }
    // Counting starts with the header, because add() works out page positions from the file's
    // size: "rolvanes-replay 1" and "seed 42" with their newlines make 26 bytes.
    bytes_ = header.size();
    return error_;
}

void ReplayRecorder::keyDown(std::int64_t frame, int code) {
    add({frame, ReplayEvent::Kind::Down, code, 0.0, 0.0});
}

void ReplayRecorder::keyUp(std::int64_t frame, int code) {
    add({frame, ReplayEvent::Kind::Up, code, 0.0, 0.0});
}

void ReplayRecorder::click(std::int64_t frame, double x, double y) {
    // The window maps clicks onto the stage; a click on the bars around it never reaches here,
    // but rounding at the very edge may, and the file must stay readable.
    x = std::fmin(std::fmax(x, 0.0), kStageWidth);
    // fmax and fmin return the other operand when one is NaN, so a coordinate that is not a number
    // becomes 0 instead of text the parser refuses.
    y = std::fmin(std::fmax(y, 0.0), kStageHeight);
    add({frame, ReplayEvent::Kind::Click, 0, x, y});
}

void ReplayRecorder::quitAnswered(std::int64_t frame, bool quit) {
    add({frame, quit ? ReplayEvent::Kind::QuitYes : ReplayEvent::Kind::QuitNo, 0, 0.0, 0.0});
}

void ReplayRecorder::scoresClosed(std::int64_t frame) {
    add({frame, ReplayEvent::Kind::CloseScores, 0, 0.0, 0.0});
}

// Each event passes the same steps: the recorder must be running, the event within what the parser
// accepts, and the line within the size limit. An event refused by one of them goes neither into
// replay_ nor into the file.
void ReplayRecorder::add(ReplayEvent event) {
    assert(event.frame >= 0 && "a replay frame must be 0 or more");
    assert((replay_.events.empty() || event.frame >= replay_.events.back().frame) &&
           "replay events must be recorded in frame order");
    if (finished_ || !error_.empty()) return;
    // The first event opens the file if the caller did not; a failure to open stays in error_.
    if (fd_ < 0 && !open().empty()) return;
    // What the reader would refuse is not written: the file stays a replay up to here.
    if (event.isInput() && event.kind != ReplayEvent::Kind::Click &&
        (event.code < 0 || event.code > kLastKeyCode))
        return;
    // Unlike a key code out of range, which drops that one event silently, this ends the recording
    // and is reported by finish().
    if (event.frame > kLastReplayFrame) {
        error_ = "the recording " + path_ + " stopped at frame " +
                 std::to_string(kLastReplayFrame) + ", the last a replay may use";
        return;
    }
    std::string line = linesOf({event});
    // The kernel may cut a write short at a page boundary when the process is killed, which would
    // leave half a line at the end. No line ever crosses one: the rest of the page before it is
    // filled with a blank line, which the reader skips (and which, cut short, is blank too).
    constexpr std::size_t kPage = 4096;
    std::size_t inPage = bytes_ % kPage;
    // At 4090 bytes the 11 bytes of "12 down 38\n" would end at 4101, so five spaces and a newline
    // fill the page to 4096 and the line starts the next one. At 4085 bytes it ends exactly at
    // 4096 and needs no padding.
    if (inPage + line.size() > kPage) line = std::string(kPage - inPage - 1, ' ') + '\n' + line;
    // Checked with the padding included and before anything is kept, so the file never grows past
    // what loadReplay accepts.
    if (bytes_ + line.size() > kMaxReplayBytes) {
        error_ = "the recording " + path_ + " stopped at " + std::to_string(kMaxReplayBytes >> 20) +
                 " MB, the most a replay may be";
        return;
    }
    // Kept in memory before the write, so after a failed write replay() may hold one event more
    // than the file.
    replay_.events.push_back(event);
    append(line);
}

void ReplayRecorder::append(const std::string& text) {
    // Padding and line are written apart, so that neither write crosses a page boundary.
    if (std::size_t nl = text.find('\n'); nl + 1 < text.size() && text[0] == ' ') {
        // A leading space marks padding, as an event line starts with its frame number. Each part
        // has its single newline at the end, so the nested calls do not split again.
        append(text.substr(0, nl + 1));
        if (error_.empty()) append(text.substr(nl + 1));
        return;
    }
    const char* p = text.data();
    std::size_t left = text.size();
    // write() may take just part of the text, so the loop goes on from where it stopped, and a
    // call interrupted by a signal is repeated.
    while (left > 0) {
        ssize_t n = ::write(fd_, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error_ = "cannot write " + path_ + " (" + std::strerror(errno) + ")";
            return;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
        // Adds what was really written, which keeps the page arithmetic in add() in step with the
        // file even after a partial write.
        bytes_ += static_cast<std::size_t>(n);
    }
}

std::string ReplayRecorder::finish() {
    if (finished_) return error_;
    // A run without any input still leaves a replay holding just the header. If opening failed
    // before, this changes nothing and error_ keeps its reason.
    if (fd_ < 0) open();
    finished_ = true;
    if (fd_ >= 0) {
        if (::fsync(fd_) != 0 && error_.empty())
            error_ = "cannot write " + path_ + " (" + std::strerror(errno) + ")";
        // close() is checked as well, since some file systems report a failed write only then. An
        // earlier error is kept, being nearer the cause.
        if (::close(fd_) != 0 && error_.empty())
            error_ = "cannot write " + path_ + " (" + std::strerror(errno) + ")";
        // Keeps the destructor from closing the same number again, which may by then belong to
        // another file.
        fd_ = -1;
    }
    return error_;
}

}  // namespace rolvanes::host

/*
 * Turns argv into either a filled Options or a message with an exit code. CLI11 splits the
 * arguments, builds the help and enforces the rules between options that are declared up front;
 * numbers and the video size come out of it as text and are converted afterwards. Each refusal
 * returns at once through one lambda, so only the first problem found is reported.
 */
#include "app/Options.hpp"

#include <CLI/CLI.hpp>
#include <charconv>

#include "host/video/VideoEncoder.hpp"

namespace rolvanes::app {

namespace {

// CLI11's own number checks accept "-1" for an unsigned seed and word their range errors for
// machines; the numbers are read here instead, so every message names the option and the value.
template <typename Int>
bool wholeNumber(const std::string& text, Int& out) {
    // from_chars would accept "-1" for the signed types, so the sign is refused here and callers
    // need to test only an upper bound. The empty test comes first because front() on an empty
    // string is undefined.
    if (text.empty() || text.front() == '-' || text.front() == '+') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Both halves are needed: a number too large for Int sets ec, while "12abc" reads 12 without
    // an error but stops short of the end.
    return ec == std::errc() && end == text.data() + text.size();
}

std::string inQuotes(const std::string& s) {
    return "\"" + s + "\"";
}

// "1280x960", or "800" with the height that keeps the stage's 4:3 (rounded to even).
bool videoSizeOf(const std::string& text, int& width, int& height) {
    // With no x, find_first_of gives npos and substr(0, npos) is the whole text, so the width is
    // read the same way in both forms. "800" gives 800 * 3 / 4 = 600, already even; "850" gives
    // 637, which becomes 638. "800x" leaves an empty height, which wholeNumber refuses.
    auto x = text.find_first_of("xX");
    int w = 0, h = 0;
    if (!wholeNumber(text.substr(0, x), w)) return false;
    if (x == std::string::npos)
        h = (w * 3 / 4 + 1) / 2 * 2;
    else if (!wholeNumber(text.substr(x + 1), h))
        return false;
    // A height worked out from the width is tested too: "16" fits as a width but gives 12, so it
    // is refused.
    auto fits = [](int n) { return n >= 16 && n <= 7680 && n % 2 == 0; };
    if (!fits(w) || !fits(h)) return false;
    // Written only after both numbers fit, so a refused size leaves the caller's values as they
    // were.
    width = w;
    height = h;
    return true;
}

}  // namespace

std::string versionLine() {
    return "rolvanes " ROLVANES_VERSION;
}

ParsedOptions parseOptions(int argc, const char* const* argv) {
    CLI::App cli{
        "Rolvanes: drive a soft-body tank through twelve levels of hills, ice and bridges.",
        "rolvanes"};
    Options o;
    // Bound as strings so that the parse takes them as typed; the blocks after it convert them and
    // quote the original text when they refuse it.
    std::string frames, level, seed, exportLevel;

    cli.add_flag("--headless", o.headless,
                 "no window and no audio device; frames advance as fast as the machine allows");
    auto* framesOpt = cli.add_option("--frames", frames,
                                     "stop after N frames (headless: default is the end of the "
                                     "replay, or 0 with none)")
                          ->type_name("N");
    auto* levelOpt = cli.add_option("--level", level, "practice: the run starts on level N (0-11)")
                         ->type_name("N");
    auto* seedOpt = cli.add_option("--seed", seed,
                                   "seed of the random source; without it the seed comes from the "
                                   "clock")
                        ->type_name("N");
    auto* recordOpt =
        cli.add_option("--record", o.record, "write the input of the run")->type_name("FILE");
    auto* replayOpt =
        cli.add_option("--replay", o.replay, "play back the input of a run")->type_name("FILE");
    // An exclusion in CLI11 works both ways, so the pair is refused in either order.
    recordOpt->excludes(replayOpt);
    auto* snapshotOpt = cli.add_option("--snapshot", o.snapshot, "write the last frame as PNG")
                            ->type_name("FILE.png");
    auto* exportOpt = cli.add_option("--export-level", exportLevel,
                                     "write built-in level N (0-11) as a level file on stdout")
                          ->type_name("N");
    auto* levelFileOpt =
        cli.add_option("--level-file", o.levelFile, "practice on the level in a level file")
            ->type_name("FILE");
    cli.add_flag("--watch", o.watch,
                 "with --level-file, in the window: reload the level whenever the file changes");
    cli.add_flag("--report", o.report, "print one JSON object describing the end state at exit");
    cli.add_flag("--mute", o.mute, "no sound");
    cli.add_flag("--fullscreen", o.fullscreen,
                 "fill the screen (F11 or Alt+Enter switch at any time)");
    cli.add_flag("--keep-aspect", o.keepAspect,
                 "keep the stage's proportions, with bars, instead of stretching it");
    auto* stretchOpt = cli.add_flag("--stretch", o.stretch,
                                    "stretch the stage over the window, whatever the settings say");
    // Looked up by name, so --keep-aspect must already have been added when this runs.
    stretchOpt->excludes("--keep-aspect");
    cli.add_option("--settings", o.settings,
                   "read and write the settings in FILE (headless runs use none otherwise)")
        ->type_name("FILE");
    cli.add_flag("--touch-controls", o.touchControls,
                 "show the on-screen control pad even without a touch screen");
    cli.add_flag("--debug-log", o.debugLog, "write the debug log to stderr");
    cli.add_option("--renderer", o.renderer,
                   "how the window's pictures are made: gpu (on the graphics card), cpu (by "
                   "cairo, uploaded whole) or auto (the graphics card where SDL gives an "
                   "accelerated renderer); for this run, over the settings file's")
        ->type_name("auto|gpu|cpu")
        ->check(CLI::IsMember({"auto", "gpu", "cpu"}));
    cli.add_flag("--stats", o.stats,
                 "print the window's picture figures at exit, one key=value line on stderr");
    // The two options that fill these need --video, so giving either one alone already fails in
    // the parse.
    std::string videoSize, videoFps;
    auto* videoOpt = cli.add_option("--video", o.video,
                                    "render the replay headless into a video file (.webm: VP9 "
                                    "and Opus, .mp4: H.264 and AAC) with its sound")
                         ->type_name("FILE");
    auto* videoSizeOpt = cli.add_option("--video-size", videoSize,
                                        "the video's size in pixels (default 1280x960); W alone "
                                        "keeps the stage's proportions")
                             ->type_name("WxH")
                             ->needs(videoOpt);
    auto* videoFpsOpt =
        cli.add_option("--video-fps", videoFps,
                       "pictures a second of the video, 30 or 60 (default 60, blended between "
                       "the game's frames)")
            ->type_name("N")
            ->needs(videoOpt);
    videoOpt->excludes(recordOpt);
    cli.set_version_flag("--version", versionLine(), "print the version and exit");

    ParsedOptions result;
    // Returns a copy of result whose options is still empty, which is what tells main() not to
    // run; the nonzero code sends the message to stderr.
    auto bad = [&result](const std::string& line) {
        result.exitCode = 2;
        result.message = "rolvanes: " + line + " (see --help)";
        return result;
    };
    // The order of the handlers matters: the help and version exceptions derive from ParseError,
    // so catching that first would turn --help into an error with code 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        result.message = cli.help();
        return result;
    } catch (const CLI::CallForVersion& e) {
        // main() prints a message with code 0 exactly as it is, so the newline has to be added
        // here; for errors main() adds it.
        result.message = std::string(e.what()) + "\n";
        return result;
    } catch (const CLI::ParseError& e) {
        std::string what = e.what();
        // CLI11 may word an error over several lines; only the first is kept, to hold to the
        // one-line message.
        if (auto nl = what.find('\n'); nl != std::string::npos) what.resize(nl);
        return bad(what);
    }

    // count() tells an option that was given from one left out, so a missing --frames leaves the
    // optional empty instead of 0.
    if (framesOpt->count() > 0) {
        std::int64_t n = 0;
        if (!wholeNumber(frames, n))
            return bad("--frames: expected a whole number 0 or more, got " + inQuotes(frames));
        o.frames = n;
    }
    if (levelOpt->count() > 0) {
        int n = 0;
        // No lower bound is needed, as wholeNumber has refused a minus sign: "11" passes, "12" and
        // "-1" do not.
        if (!wholeNumber(level, n) || n > 11)
            return bad("--level: expected a level from 0 to 11, got " + inQuotes(level));
        o.level = n;
    }
    if (seedOpt->count() > 0) {
        // Unsigned 64-bit holds the full range named in the message; one more than its top value
        // overflows and is refused.
        std::uint64_t n = 0;
        if (!wholeNumber(seed, n))
            return bad("--seed: expected a whole number from 0 to 18446744073709551615, got " +
                       inQuotes(seed));
        o.seed = n;
    }
    if (exportOpt->count() > 0) {
        int n = 0;
        if (!wholeNumber(exportLevel, n) || n > 11)
            return bad("--export-level: expected a level from 0 to 11, got " +
                       inQuotes(exportLevel));
        o.exportLevel = n;
    }
    if (levelFileOpt->count() > 0 && levelOpt->count() > 0)
        return bad("--level-file and --level cannot be given together");
    if (o.watch && levelFileOpt->count() == 0) return bad("--watch needs --level-file");
    if (o.watch && o.headless) return bad("--watch works only in the window, not with --headless");
    // In Options an empty name means none, so without this check an option given an empty name
    // would be silently ignored.
    for (auto [opt, value] :
         {std::pair{recordOpt, &o.record}, std::pair{replayOpt, &o.replay},
          std::pair{snapshotOpt, &o.snapshot}, std::pair{levelFileOpt, &o.levelFile}}) {
        if (opt->count() > 0 && value->empty()) return bad(opt->get_name() + " needs a file name");
    }
    if (videoOpt->count() > 0) {
        if (o.video.empty()) return bad("--video needs a file name");
        if (!host::containerOf(o.video))
            return bad("--video: expected a file name ending in .webm or .mp4, got " +
                       inQuotes(o.video));
        // A video is made headless, as fast as the machine allows.
        o.headless = true;
    }
    // The defaults in o stay unless the option was given, since && skips the call otherwise.
    if (videoSizeOpt->count() > 0 && !videoSizeOf(videoSize, o.videoWidth, o.videoHeight))
        return bad("--video-size: expected WxH or W, even, from 16 to 7680, got " +
                   inQuotes(videoSize));
    if (videoFpsOpt->count() > 0) {
        // Compared as text, so other spellings such as "060" are refused as well.
        if (videoFps != "30" && videoFps != "60")
            return bad("--video-fps: expected 30 or 60, got " + inQuotes(videoFps));
        o.videoFps = videoFps == "30" ? 30 : 60;
    }
    // Set only here, after the last check, so a caller that finds options filled has values that
    // passed them all.
    result.options = o;
    return result;
}

}  // namespace rolvanes::app

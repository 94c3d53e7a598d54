#include "app/Options.hpp"

#include <CLI/CLI.hpp>
#include <charconv>

namespace rolvanes::app {

namespace {

// CLI11's own number checks accept "-1" for an unsigned seed and word their range errors for
// machines; the numbers are read here instead, so every message names the option and the value.
template <typename Int>
bool wholeNumber(const std::string& text, Int& out) {
    if (text.empty() || text.front() == '-' || text.front() == '+') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

std::string inQuotes(const std::string& s) {
    return "\"" + s + "\"";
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
    std::string frames, level, seed;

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
    recordOpt->excludes(replayOpt);
    auto* snapshotOpt = cli.add_option("--snapshot", o.snapshot, "write the last frame as PNG")
                            ->type_name("FILE.png");
    cli.add_flag("--report", o.report, "print one JSON object describing the end state at exit");
    cli.add_flag("--mute", o.mute, "no sound");
    cli.add_flag("--fullscreen", o.fullscreen,
                 "fill the screen (F11 or Alt+Enter switch at any time)");
    cli.add_flag("--keep-aspect", o.keepAspect,
                 "keep the stage's proportions, with bars, instead of stretching it");
    cli.add_flag("--touch-controls", o.touchControls,
                 "show the on-screen control pad even without a touch screen");
    cli.add_flag("--debug-log", o.debugLog, "write the debug log to stderr");
    cli.add_option("--renderer", o.renderer,
                   "how the window's pictures are made: gpu (on the graphics card), cpu (by "
                   "cairo, uploaded whole) or auto (the graphics card where SDL gives an "
                   "accelerated renderer)")
        ->type_name("auto|gpu|cpu")
        ->check(CLI::IsMember({"auto", "gpu", "cpu"}));
    cli.add_flag("--stats", o.stats,
                 "print the window's picture figures at exit, one key=value line on stderr");
    cli.set_version_flag("--version", versionLine(), "print the version and exit");

    ParsedOptions result;
    auto bad = [&result](const std::string& line) {
        result.exitCode = 2;
        result.message = "rolvanes: " + line + " (see --help)";
        return result;
    };
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        result.message = cli.help();
        return result;
    } catch (const CLI::CallForVersion& e) {
        result.message = std::string(e.what()) + "\n";
        return result;
    } catch (const CLI::ParseError& e) {
        std::string what = e.what();
        if (auto nl = what.find('\n'); nl != std::string::npos) what.resize(nl);
        return bad(what);
    }

    if (framesOpt->count() > 0) {
        std::int64_t n = 0;
        if (!wholeNumber(frames, n))
            return bad("--frames: expected a whole number 0 or more, got " + inQuotes(frames));
        o.frames = n;
    }
    if (levelOpt->count() > 0) {
        int n = 0;
        if (!wholeNumber(level, n) || n > 11)
            return bad("--level: expected a level from 0 to 11, got " + inQuotes(level));
        o.level = n;
    }
    if (seedOpt->count() > 0) {
        std::uint64_t n = 0;
        if (!wholeNumber(seed, n))
            return bad("--seed: expected a whole number from 0 to 18446744073709551615, got " +
                       inQuotes(seed));
        o.seed = n;
    }
    for (auto [opt, value] : {std::pair{recordOpt, &o.record}, std::pair{replayOpt, &o.replay},
                              std::pair{snapshotOpt, &o.snapshot}}) {
        if (opt->count() > 0 && value->empty()) return bad(opt->get_name() + " needs a file name");
    }
    result.options = o;
    return result;
}

}  // namespace rolvanes::app

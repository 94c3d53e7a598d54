/*
 * Checks the command line from raw arguments to a headless run. The first tests feed argument
 * lists to the parser and look at the outcome, which is either a filled set of options or a
 * message with an exit code. The later ones start from options: they run the app with a small
 * factory that records whether and in what state it was called, or lay parsed options over a
 * settings file's values. The runs that need files write their own under the test temp directory,
 * with the process id in the name so that parallel runs do not collide.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <vector>

#include "app/App.hpp"
#include "app/Options.hpp"
#include "app/Program.hpp"
#include "runtime/Context.hpp"

using rolvanes::app::ParsedOptions;
using rolvanes::app::parseOptions;

namespace {

// Takes the list by value because the program name is put in front of it, where argv[0] stands in
// a real call. No null pointer follows the last argument, so the count is the only end the parser
// is given.
ParsedOptions parse(std::vector<const char*> args) {
    args.insert(args.begin(), "rolvanes");
    return parseOptions(static_cast<int>(args.size()), args.data());
}

TEST(Options, ReadsEveryOption) {
    // Mixes both ways of giving a value, "--level=11" in one argument and "--frames" "30" in two.
    // The seed is 2^64 - 1, the largest unsigned 64-bit value, which a signed type or a double on
    // the way would not keep exactly.
    auto p = parse({"--headless",       "--frames",    "30",
                    "--level=11",       "--seed",      "18446744073709551615",
                    "--record",         "run.replay",  "--snapshot",
                    "out.png",          "--report",    "--mute",
                    "--fullscreen",     "--debug-log", "--keep-aspect",
                    "--touch-controls", "--settings",  "my.json",
                    "--renderer",       "cpu"});
    ASSERT_TRUE(p.options) << p.message;
    const auto& o = *p.options;
    EXPECT_TRUE(o.headless && o.report && o.mute && o.fullscreen && o.debugLog && o.keepAspect &&
                o.touchControls);
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.level, 11);
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.record, "run.replay");
    EXPECT_EQ(o.snapshot, "out.png");
    EXPECT_EQ(o.renderer, "cpu");
    EXPECT_TRUE(o.replay.empty());
    EXPECT_EQ(o.settings, "my.json");
    EXPECT_FALSE(o.stretch);
    // Parsed on its own because --stretch together with --keep-aspect is refused, as the table of
    // bad command lines below expects.
    EXPECT_TRUE(parse({"--stretch"}).options->stretch);

    auto none = parse({});
    ASSERT_TRUE(none.options);
    EXPECT_FALSE(none.options->headless);
    EXPECT_FALSE(none.options->frames || none.options->level || none.options->seed);
    EXPECT_FALSE(none.options->keepAspect || none.options->touchControls);
    EXPECT_EQ(none.options->renderer, "") << "not given: the settings file decides";
}

TEST(Options, HelpListsTheOptionsAndExitsZero) {
    auto p = parse({"--help"});
    EXPECT_FALSE(p.options);
    EXPECT_EQ(p.exitCode, 0);
    for (const char* name :
         {"--headless", "--frames", "--level", "--seed", "--record", "--replay", "--snapshot",
          "--report", "--mute", "--fullscreen", "--debug-log", "--keep-aspect", "--touch-controls",
          "--stretch", "--settings", "--renderer"})
        EXPECT_NE(p.message.find(name), std::string::npos) << name;
}

TEST(Options, VersionPrintsOneLineAndExitsZeroWhateverElseIsGiven) {
    // The first element spells out its type so that the list's type can be deduced; the second
    // one's bare braces then convert to it.
    for (auto args : {std::vector<const char*>{"--version"}, {"--headless", "--version"}}) {
        auto p = parse(args);
        EXPECT_FALSE(p.options);
        EXPECT_EQ(p.exitCode, 0);
        EXPECT_EQ(p.message, rolvanes::app::versionLine() + "\n");
    }
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // "starts with".
    EXPECT_EQ(rolvanes::app::versionLine().rfind("rolvanes ", 0), 0u);
    EXPECT_NE(parse({"--help"}).message.find("--version"), std::string::npos);
}

TEST(Options, BadOptionOrValueIsOneLineNamingItAndExitTwo) {
    struct Case {
        std::vector<const char*> args;
        // Text that must occur somewhere in the message: an option, a quoted value or a longer
        // phrase, whichever pins down the complaint.
        const char* names;
    };
    // Several rows sit just past a limit: level 12 is refused while 11 is read above, and the long
    // seed exceeds 2^64 - 1. A seed of -1 has its own row because the C library's unsigned
    // conversions accept a minus sign and wrap it to a huge number.
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"stray"}, "stray"},
        {{"--frames", "abc"}, "--frames"},
        {{"--frames", "-3"}, "\"-3\""},
        {{"--frames", "1.5"}, "\"1.5\""},
        {{"--frames"}, "--frames"},
        {{"--level", "12"}, "--level"},
        {{"--level", "-1"}, "\"-1\""},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "99999999999999999999999"}, "--seed"},
        {{"--record", "a", "--replay", "b"}, "--replay"},
        {{"--snapshot="}, "--snapshot"},
        {{"--record="}, "--record"},
        {{"--keep-aspect=maybe"}, "--keep-aspect"},
        {{"--stretch", "--keep-aspect"}, "--keep-aspect"},
        {{"--export-level", "12"}, "--export-level"},
        {{"--level-file", "a.json", "--level", "3"}, "--level-file and --level"},
        {{"--watch"}, "--watch needs --level-file"},
        {{"--headless", "--level-file", "a.json", "--watch"}, "only in the window"},
        {{"--level-file="}, "--level-file"},
        {{"--renderer", "vulkan"}, "--renderer"},
    };
    for (const Case& c : cases) {
        auto p = parse(c.args);
        EXPECT_FALSE(p.options) << c.names;
        EXPECT_EQ(p.exitCode, 2) << c.names;
        EXPECT_EQ(p.message.rfind("rolvanes: ", 0), 0u) << p.message;
        EXPECT_NE(p.message.find(c.names), std::string::npos) << p.message;
        // Unlike the version text, an error carries no newline of its own, not even at the end.
        EXPECT_EQ(p.message.find('\n'), std::string::npos) << p.message;
    }
}

TEST(App, BadReplayFileIsExitTwoNamingTheLine) {
    std::string path =
        ::testing::TempDir() + "rolvanes-bad-" + std::to_string(::getpid()) + ".replay";
    {
        std::FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_TRUE(f);
        // The first two lines are well formed and "jump" on the third is not a known event, hence
        // the ":3: " expected after the path.
        std::fputs("rolvanes-replay 1\nseed 3\n7 jump 38\n", f);
        std::fclose(f);
    }
    rolvanes::app::Options o;
    o.headless = true;
    o.replay = path;
    std::ostringstream out, err;
    // Stays false only if the replay is rejected before the factory is called, so a bad file never
    // gets as far as building a program.
    bool built = false;
    int code = rolvanes::app::runApp(
        o,
        [&](runtime::Context& c, const rolvanes::app::ProgramSettings& s) {
            built = true;
            (void)c;
            (void)s;
            return std::unique_ptr<rolvanes::app::Program>();
        },
        out, err);
    EXPECT_EQ(code, 2);
    EXPECT_FALSE(built);
    EXPECT_NE(err.str().find(path + ":3: "), std::string::npos) << err.str();
    std::remove(path.c_str());
}

// The command line over the settings file, for one run: an option given wins, one not given
// leaves the file's choice.
TEST(App, OptionsGoOverTheSettingsFilesValuesForTheRun) {
    using rolvanes::host::RendererChoice;
    // Both values differ from what some row asks for, so an override shows. The "auto" row matters
    // most: auto given explicitly must replace Gpu, whereas leaving the option out keeps it.
    rolvanes::host::Settings file;
    file.renderer = RendererChoice::Gpu;
    file.keepAspect = true;
    const struct {
        std::vector<const char*> args;
        RendererChoice renderer;
        bool keepAspect;
    } cases[] = {
        {{}, RendererChoice::Gpu, true},
        {{"--renderer", "cpu"}, RendererChoice::Cpu, true},
        {{"--renderer", "auto"}, RendererChoice::Auto, true},
        {{"--stretch"}, RendererChoice::Gpu, false},
    };
    for (const auto& c : cases) {
        auto parsed = parse(c.args);
        ASSERT_TRUE(parsed.options);
        rolvanes::host::Settings run = rolvanes::app::settingsForRun(*parsed.options, file);
        EXPECT_EQ(run.renderer, c.renderer) << c.args.size();
        EXPECT_EQ(run.keepAspect, c.keepAspect) << c.args.size();
    }
}

// The least a program can be: the report is the one member that has to be overridden for it to be
// created.
struct NoProgram : rolvanes::app::Program {
    nlohmann::json report() const override { return nlohmann::json::object(); }
};

// A headless run never touches the player's settings; one that names a file reads it, and its
// volumes reach the mixer before the program starts.
TEST(App, HeadlessRunsReadSettingsOnlyFromAFileAnOptionNames) {
    std::string dir = ::testing::TempDir() + "rolvanes-app-settings-" + std::to_string(::getpid());
    // Copied into a string because setenv may invalidate the pointer getenv returned. The flag
    // below keeps an unset variable apart from an empty one, so that the end of the test can
    // restore either.
    std::string oldConfig = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    bool had = std::getenv("XDG_CONFIG_HOME") != nullptr;
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    std::string named = ::testing::TempDir() + "rolvanes-named-" + std::to_string(::getpid());
    {
        std::FILE* f = std::fopen(named.c_str(), "w");
        ASSERT_TRUE(f);
        std::fputs("{\"musicVolume\": 30, \"effectsVolume\": 60}", f);
        std::fclose(f);
    }
    for (bool withFile : {false, true}) {
        rolvanes::app::Options o;
        o.headless = true;
        if (withFile) o.settings = named;
        // No volume is negative, so -1 left in place would show that the factory never ran.
        double music = -1, effects = -1;
        std::ostringstream out, err;
        int code = rolvanes::app::runApp(
            o,
            [&](runtime::Context& c, const rolvanes::app::ProgramSettings&) {
                // Read inside the factory, since the volumes have to be in place by the time the
                // program is built, not merely by the end of the run.
                music = c.groupVolume(runtime::SoundGroup::Music);
                effects = c.groupVolume(runtime::SoundGroup::Effects);
                return std::unique_ptr<rolvanes::app::Program>(new NoProgram());
            },
            out, err);
        EXPECT_EQ(code, 0) << err.str();
        // The file holds percentages and the mixer fractions: 30 becomes 0.3 and 60 becomes 0.6.
        // Without a file both stay at full volume, 1.0.
        EXPECT_DOUBLE_EQ(music, withFile ? 0.3 : 1.0);
        EXPECT_DOUBLE_EQ(effects, withFile ? 0.6 : 1.0);
    }
    // The configuration directory was named but never created, so its absence after both runs
    // shows that neither wrote there.
    EXPECT_FALSE(std::filesystem::exists(dir));
    had ? setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
    std::remove(named.c_str());
    std::remove((named + ".lock").c_str());
}

}  // namespace

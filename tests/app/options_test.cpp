#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>
#include <vector>

#include "app/App.hpp"
#include "app/Options.hpp"
#include "app/Program.hpp"

using rolvanes::app::ParsedOptions;
using rolvanes::app::parseOptions;

namespace {

ParsedOptions parse(std::vector<const char*> args) {
    args.insert(args.begin(), "rolvanes");
    return parseOptions(static_cast<int>(args.size()), args.data());
}

TEST(Options, ReadsEveryOption) {
    auto p = parse({"--headless", "--frames", "30", "--level=11", "--seed", "18446744073709551615",
                    "--record", "run.replay", "--snapshot", "out.png", "--report", "--mute",
                    "--fullscreen", "--debug-log", "--keep-aspect", "--touch-controls",
                    "--renderer", "cpu"});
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

    auto none = parse({});
    ASSERT_TRUE(none.options);
    EXPECT_FALSE(none.options->headless);
    EXPECT_FALSE(none.options->frames || none.options->level || none.options->seed);
    EXPECT_FALSE(none.options->keepAspect || none.options->touchControls);
    EXPECT_EQ(none.options->renderer, "auto");
}

TEST(Options, HelpListsTheOptionsAndExitsZero) {
    auto p = parse({"--help"});
    EXPECT_FALSE(p.options);
    EXPECT_EQ(p.exitCode, 0);
    for (const char* name : {"--headless", "--frames", "--level", "--seed", "--record", "--replay",
                             "--snapshot", "--report", "--mute", "--fullscreen", "--debug-log",
                             "--keep-aspect", "--touch-controls", "--renderer"})
        EXPECT_NE(p.message.find(name), std::string::npos) << name;
}

TEST(Options, VersionPrintsOneLineAndExitsZeroWhateverElseIsGiven) {
    for (auto args : {std::vector<const char*>{"--version"}, {"--headless", "--version"}}) {
        auto p = parse(args);
        EXPECT_FALSE(p.options);
        EXPECT_EQ(p.exitCode, 0);
        EXPECT_EQ(p.message, rolvanes::app::versionLine() + "\n");
    }
    EXPECT_EQ(rolvanes::app::versionLine().rfind("rolvanes ", 0), 0u);
    EXPECT_NE(parse({"--help"}).message.find("--version"), std::string::npos);
}

TEST(Options, BadOptionOrValueIsOneLineNamingItAndExitTwo) {
    struct Case {
        std::vector<const char*> args;
        const char* names;
    };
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
        {{"--renderer", "vulkan"}, "--renderer"},
    };
    for (const Case& c : cases) {
        auto p = parse(c.args);
        EXPECT_FALSE(p.options) << c.names;
        EXPECT_EQ(p.exitCode, 2) << c.names;
        EXPECT_EQ(p.message.rfind("rolvanes: ", 0), 0u) << p.message;
        EXPECT_NE(p.message.find(c.names), std::string::npos) << p.message;
        EXPECT_EQ(p.message.find('\n'), std::string::npos) << p.message;
    }
}

TEST(App, BadReplayFileIsExitTwoNamingTheLine) {
    std::string path =
        ::testing::TempDir() + "rolvanes-bad-" + std::to_string(::getpid()) + ".replay";
    {
        std::FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_TRUE(f);
        std::fputs("rolvanes-replay 1\nseed 3\n7 jump 38\n", f);
        std::fclose(f);
    }
    rolvanes::app::Options o;
    o.headless = true;
    o.replay = path;
    std::ostringstream out, err;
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

}  // namespace

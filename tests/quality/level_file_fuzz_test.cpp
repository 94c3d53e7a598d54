// The level loader fed damaged copies of the twelve exported levels: every copy either loads
// whole or is refused with messages that say where, and never crashes. A sample of the copies
// that load is then played by the real executable for a few seconds, so that what the loader
// lets through is also safe to build and step (under the sanitizers in CI).
//
// Bounded twice: a fixed number of mutations per level, and a time budget after which the rest
// are skipped (a sanitizer build runs several times slower).
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Mutator.hpp"
#include "levelfile/LevelFile.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using rolvanes::levelfile::exportLevel;
using rolvanes::levelfile::parseLevel;
using rolvanes::quality::Mutator;

constexpr int kMutationsPerLevel = 150;
constexpr int kPlayedCopies = 8;
constexpr auto kBudget = std::chrono::seconds(40);

// Lines a careless edit might paste in: links to nowhere, kinds that are not, numbers that are
// too large, entries in the wrong place.
const std::vector<std::string> kLines = {
    R"(    {"kind":"ropeLink","linkA":3,"linkB":1999,"stiffness":2},)",
    R"(    {"kind":"ropeLink","linkA":0,"linkB":0,"stiffness":2},)",
    R"(    {"kind":"ball","a":[1e308,-1e308],"radius":5},)",
    R"(    {"kind":"volcano","a":[0,0]},)",
    R"(    {"kind":"surface","a":[0,380],"b":[0,380],"radius":0.0000001},)",
    R"(    {"kind":"gyral","a":[0,0],"b":[1,1],"radius":10,"speed":45,"way":true,"startAngle":0,"centre":[0,0],"turnRadius":2000},)",
    R"(    {"kind":"terrain","a":[100,380],"b":[13600,380],"radius":100,"displacement":500},)",
    R"(    {"kind":"star","at":[120,80]},)",
    R"(  "entries": [],)",
    R"(  "start": [13000, -2000],)",
    R"(  "theme": 3,)",
    "\t\"\\ud800\": null,",
};

bool saysWhere(const std::string& e) {
    return e.rfind("line ", 0) == 0 || e.rfind("the file", 0) == 0 ||
           e.find(": ") != std::string::npos;
}

// Plays `file` headless from its start for about three seconds, driving on; the exit status.
int play(const std::string& file, const std::string& replay) {
    std::vector<std::string> args = {ROLVANES_EXECUTABLE, "--headless", "--level-file", file,
                                     "--replay",          replay,       "--frames",     "100"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(LevelFileFuzz, EveryDamagedLevelLoadsWholeOrIsRefusedWithItsPlaces) {
    const auto started = std::chrono::steady_clock::now();
    const fs::path dir =
        fs::temp_directory_path() / ("rolvanes-level-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string replay = (dir / "drive.replay").string();
    std::ofstream(replay) << "rolvanes-replay 1\nseed 42\n3 click 320 215.375\n4 down 38\n";

    Mutator mutator(24, kLines);
    int total = 0, refused = 0, played = 0;
    for (int level = 0; level < 12 && std::chrono::steady_clock::now() - started < kBudget;
         ++level) {
        const std::string sample = exportLevel(rolvanes::game::builtInDefinition(level));
        for (int i = 0; i < kMutationsPerLevel; ++i, ++total) {
            const std::string text = mutator.mutate(sample);
            SCOPED_TRACE("level " + std::to_string(level) + ", case " + std::to_string(i));
            const auto load = parseLevel(text);
            if (!load.ok()) {
                ++refused;
                ASSERT_FALSE(load.errors.empty());
                for (const std::string& e : load.errors) {
                    EXPECT_TRUE(saysWhere(e)) << e;
                    EXPECT_EQ(e.find('\n'), std::string::npos) << e;
                }
                continue;
            }
            EXPECT_TRUE(load.errors.empty());
            // What loads writes back to a file that loads the same.
            const std::string again = exportLevel(*load.level);
            const auto reload = parseLevel(again);
            ASSERT_TRUE(reload.ok()) << reload.errors.front() << "\n" << text;
            EXPECT_EQ(exportLevel(*reload.level), again);
            if (played < kPlayedCopies && text != sample &&
                std::chrono::steady_clock::now() - started < kBudget) {
                const std::string file =
                    (dir / ("copy" + std::to_string(played) + ".json")).string();
                std::ofstream(file) << text;
                EXPECT_EQ(play(file, replay), 0) << "a level that loads must play:\n" << text;
                ++played;
            }
            if (::testing::Test::HasFailure()) break;
        }
        if (::testing::Test::HasFailure()) break;
    }
    fs::remove_all(dir);
    std::printf("%d damaged levels, %d refused, %d of those that load played\n", total, refused,
                played);
    // The mutations must reach both sides, or the test proves little.
    EXPECT_GT(refused, total / 4);
    EXPECT_LT(refused, total);
    EXPECT_GT(played, 0);
}

}  // namespace

// Every level can be played: the recorded replay of each level, played by the real executable
// headless from the start of that level, passes it within its two-minute clock without losing a
// life. Level 6 builds its hill from the seed, so its one replay must pass on several seeds.
//
// The replays are made by tools/driver/record-levels; when a layout changes they are recorded
// again, not edited to fit.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/Replay.hpp"

extern char** environ;

namespace {

struct Case {
    int level;
    std::uint64_t seed;
};

// Level 6's replay records seed 1 and must pass on the others too: each gives its hill another
// shape.
const Case kCases[] = {{0, 42}, {1, 42}, {2, 42}, {3, 42}, {4, 42}, {5, 42}, {6, 1},   {6, 2},
                       {6, 3},  {6, 4},  {6, 5},  {7, 42}, {8, 42}, {9, 42}, {10, 42}, {11, 42}};

void PrintTo(const Case& c, std::ostream* os) {
    *os << "level " << c.level << ", seed " << c.seed;
}

std::string replayPath(int level) {
    return std::string(ROLVANES_LEVELS_DIR) + "/level" + std::to_string(level) + ".replay";
}

struct Outcome {
    int status = -1;
    std::string out;
};

// Runs the executable with these exact arguments (no shell), collecting its standard output.
Outcome runExecutable(const std::vector<std::string>& args,
                      const std::string& program = ROLVANES_EXECUTABLE) {
    Outcome run;
    int fds[2];
    if (::pipe(fds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    std::string exe = program;
    argv.push_back(exe.data());
    std::vector<std::string> copies = args;
    for (auto& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned == 0) {
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
            run.out.append(buffer, static_cast<std::size_t>(n));
        int status = 0;
        ::waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    ::close(fds[0]);
    return run;
}

class LevelReplay : public ::testing::TestWithParam<Case> {};

TEST_P(LevelReplay, PassesWithinTheClockWithoutLosingALife) {
    const Case c = GetParam();
    const std::string path = replayPath(c.level);
    const auto loaded = rolvanes::host::loadReplay(path);
    ASSERT_TRUE(loaded.replay) << loaded.error;
    ASSERT_EQ(loaded.replay->level, c.level) << path << " is not recorded on its level";
    ASSERT_TRUE(loaded.replay->seed) << path << " names no seed";

    const Outcome run = runExecutable(
        {"--headless", "--replay", path, "--seed", std::to_string(c.seed), "--report"});
    ASSERT_EQ(run.status, 0) << run.out;
    const nlohmann::json report = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << "no report: " << run.out;
    const nlohmann::json& events = report["events"];

    EXPECT_GE(events.value("overpass", 0), 1)
        << "level " << c.level << " not passed; tank at " << report["tank"].dump();
    if (c.level == 11) {
        EXPECT_GE(events.value("winner", 0), 1) << "the last level does not win";
    }
    for (const char* loss : {"dead", "dropCliff", "timeOut"})
        EXPECT_EQ(events.value(loss, 0), 0) << loss << " on level " << c.level;
    EXPECT_EQ(report["LifeNumber"], 10) << "a life was lost";
    // The level clock counts whole seconds up to its two minutes.
    ASSERT_TRUE(report["TimeNumber"].is_number());
    EXPECT_LT(report["TimeNumber"].get<int>(), 120);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelReplay, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return "Level" + std::to_string(info.param.level) + "Seed" +
                                    std::to_string(info.param.seed);
                         });

// Each level written as a level file and played from it: the proof replay's whole report, byte
// for byte, is that of the built-in level, so the file holds everything the level is.
class ExportedLevel : public ::testing::TestWithParam<int> {};

TEST_P(ExportedLevel, PlaysItsProofReplayExactlyAsTheBuiltInLevel) {
    const int level = GetParam();
    const Outcome exported = runExecutable({"--export-level", std::to_string(level)});
    ASSERT_EQ(exported.status, 0);
    const char* tmp = std::getenv("TMPDIR");
    const std::string file = std::string(tmp && *tmp ? tmp : "/tmp") + "/rolvanes-export-" +
                             std::to_string(::getpid()) + "-" + std::to_string(level) + ".json";
    std::ofstream(file) << exported.out;

    const std::string replay = replayPath(level);
    const Outcome builtIn = runExecutable({"--headless", "--replay", replay, "--report"});
    const Outcome fromFile =
        runExecutable({"--headless", "--replay", replay, "--level-file", file, "--report"});
    std::remove(file.c_str());
    ASSERT_EQ(builtIn.status, 0);
    ASSERT_EQ(fromFile.status, 0) << fromFile.out;
    EXPECT_EQ(fromFile.out, builtIn.out);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, ExportedLevel, ::testing::Range(0, 12),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

// An author's check that a level of their own can be passed: the driving bot pointed at the
// format doc's example finds a drive through it within its budget, and the game, playing the
// replay the bot wrote, passes the level without losing a life.
TEST(LevelFileProof, TheDriverFindsAPassThroughALevelFileThatTheGamePlaysBack) {
    std::ifstream in(std::string(ROLVANES_SOURCE_DIR) + "/docs/level-format.md");
    const std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto begin = doc.find("```json\n") + 8;
    const char* tmp = std::getenv("TMPDIR");
    const std::string base =
        std::string(tmp && *tmp ? tmp : "/tmp") + "/rolvanes-proof-" + std::to_string(::getpid());
    std::ofstream(base + ".json") << doc.substr(begin, doc.find("```", begin) - begin);

    const Outcome found = runExecutable(
        {"--level-file", base + ".json", "--out", base + ".replay", "--budget", "120"},
        ROLVANES_DRIVER);
    ASSERT_EQ(found.status, 0);
    const Outcome run = runExecutable(
        {"--headless", "--level-file", base + ".json", "--replay", base + ".replay", "--report"});
    std::remove((base + ".json").c_str());
    std::remove((base + ".replay").c_str());
    ASSERT_EQ(run.status, 0);
    const nlohmann::json report = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_TRUE(report.is_object()) << run.out;
    EXPECT_EQ(report["events"]["overpass"], 1);
    EXPECT_EQ(report["LifeNumber"], 10);
}

}  // namespace

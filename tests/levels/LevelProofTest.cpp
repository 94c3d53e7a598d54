// Every level can be played: each level's replay, played headless by the real executable from the
// start of that level, passes it within its clock without losing a life. Level 6 builds its
// terrain afresh from the seed, so its one replay must pass on several seeds.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

// The seeds level 6's replay is played on: each gives the terrain another shape.
constexpr const char* level6Seeds[] = {"11", "12", "13"};

struct Case {
    int level;
    // Empty: the replay's own seed.
    std::string seed;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << "level " << c.level << (c.seed.empty() ? "" : ", seed " + c.seed);
}

// Runs the executable with fixed arguments (no shell) and returns what it printed.
std::string runGame(const std::vector<std::string>& args, int& exitCode) {
    int out[2];
    if (::pipe(out) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        std::vector<char*> argv;
        std::string exe = ROLVANES_EXECUTABLE;
        argv.push_back(exe.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(exe.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return text;
}

class LevelReplay : public testing::TestWithParam<Case> {};

TEST_P(LevelReplay, PassesTheLevelWithoutLosingALife) {
    const Case& c = GetParam();
    std::vector<std::string> args = {
        "--headless", "--mute", "--report", "--replay",
        std::string(ROLVANES_LEVEL_REPLAYS) + "/level" + std::to_string(c.level) + ".txt"};
    if (!c.seed.empty()) args.insert(args.end(), {"--seed", c.seed});
    int code = -1;
    const std::string out = runGame(args, code);
    ASSERT_EQ(code, 0) << out;
    const auto report = nlohmann::json::parse(out, nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << out;
    const auto& events = report["events"];
    EXPECT_GE(events.value(c.level == 11 ? "winner" : "overpass", 0), 1) << out;
    EXPECT_EQ(report.value("LifeNumber", -1), 10) << out;
    for (const char* loss : {"dead", "dropCliff", "timeOut"})
        EXPECT_EQ(events.value(loss, -1), 0) << loss;
}

std::vector<Case> cases() {
    std::vector<Case> all;
    for (int level = 0; level < 12; ++level) {
        if (level != 6) all.push_back({level, ""});
    }
    for (const char* seed : level6Seeds) all.push_back({6, seed});
    return all;
}

std::string caseName(const testing::TestParamInfo<Case>& info) {
    return "level" + std::to_string(info.param.level) +
           (info.param.seed.empty() ? "" : "_seed" + info.param.seed);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelReplay, testing::ValuesIn(cases()), caseName);

}  // namespace

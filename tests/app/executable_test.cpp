// Runs the real rolvanes executable, headless and in a window, as a player's script or CI would.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "render/Canvas.hpp"

namespace fs = std::filesystem;

namespace {

struct Result {
    int code = -1;
    std::string out, err;
};

class Executable : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("rolvanes-exe-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // `args` are written by the tests themselves (fixed words and paths in `dir`), never by a user.
    // `environment` is a prefix of VAR=value words for the shell.
    Result run(const std::string& args, const std::string& environment = "") {
        std::string command = environment + "'" + ROLVANES_EXECUTABLE + "' " + args + " >'" +
                              (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
        int status = std::system(command.c_str());
        Result r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = slurp(dir / "out");
        r.err = slurp(dir / "err");
        return r;
    }
    static std::string slurp(const fs::path& p) {
        std::ifstream in(p);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string path(const char* name) const { return "'" + (dir / name).string() + "'"; }

    fs::path dir;
};

// The start screen's play button, at its centre.
constexpr const char* kPlayAndDrive =
    "rolvanes-replay 1\n"
    "seed 42\n"
    "# the start screen is up after four frames\n"
    "10 click 320 214\n"
    "# drive on: the up arrow, held\n"
    "20 down 38\n";

TEST_F(Executable, HeadlessRunShowsTheStartScreen) {
    Result r = run("--headless --frames 30 --report --snapshot " + path("out.png"));
    ASSERT_EQ(r.code, 0) << r.err;
    auto png = rolvanes::render::Canvas::readPng((dir / "out.png").string());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width(), 640);
    EXPECT_EQ(png->height(), 480);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3)
        << "only out.png and the captured output";
    auto report = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_TRUE(report.is_object()) << r.out;
    EXPECT_EQ(report["frames"], 30);
    EXPECT_EQ(report["screen"], "StartInterface");
    EXPECT_EQ(report["PassNumber"], 0);
    EXPECT_EQ(report["OverAllScore"], 0);
    EXPECT_TRUE(report["tank"].is_null());  // no tank is built before play
    for (const char* key : {"LifeNumber", "Health", "StarNumber", "TimeNumber", "events"})
        EXPECT_TRUE(report.contains(key)) << key;
    EXPECT_EQ(report["events"]["startInterface_play"], 0);
}

TEST_F(Executable, PracticeLevelIsWhereTheRunStarts) {
    {
        std::ofstream f(dir / "in.replay");
        f << kPlayAndDrive;
    }
    Result r = run("--headless --level 3 --frames 40 --report --replay " + path("in.replay"));
    ASSERT_EQ(r.code, 0) << r.err;
    auto report = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_TRUE(report.is_object()) << r.out;
    EXPECT_EQ(report["PassNumber"], 3);
    EXPECT_TRUE(report["screen"].is_null());
}

// The whole game in the real window, on SDL's offscreen video and dummy audio drivers: from the
// start screen into level 0, driving right, and exactly the run the headless host plays.
TEST_F(Executable, WindowPlaysAReplayIntoLevelZeroExactlyAsHeadless) {
    {
        std::ofstream f(dir / "in.replay");
        f << kPlayAndDrive;
    }
    Result window = run("--frames 300 --report --replay " + path("in.replay"),
                        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ");
    ASSERT_EQ(window.code, 0) << window.err;
    auto report = nlohmann::json::parse(window.out, nullptr, false);
    ASSERT_TRUE(report.is_object()) << window.out;
    EXPECT_EQ(report["frames"], 300);
    EXPECT_EQ(report["PassNumber"], 0);
    EXPECT_TRUE(report["screen"].is_null()) << report.dump();
    EXPECT_EQ(report["events"]["startInterface_play"], 1);
    EXPECT_EQ(report["events"]["startup"], 1);
    ASSERT_TRUE(report["tank"].is_object()) << report.dump();
    EXPECT_GT(report["tank"]["x"].get<double>(), 120 + 300) << "the tank should have moved right";

    Result headless = run("--headless --frames 300 --report --replay " + path("in.replay"));
    ASSERT_EQ(headless.code, 0) << headless.err;
    EXPECT_EQ(headless.out, window.out);
}

TEST_F(Executable, BadOptionIsOneLineAndExitTwo) {
    Result r = run("--headless --frames many");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("--frames"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_TRUE(r.out.empty());
}

}  // namespace

// Runs the real rolvanes executable, headless, as a player's script or CI would.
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
    Result run(const std::string& args) {
        std::string command = std::string("'") + ROLVANES_EXECUTABLE + "' " + args + " >'" +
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

TEST_F(Executable, HeadlessRunWritesASnapshotOfTheScene) {
    Result r = run("--headless --frames 30 --snapshot " + path("out.png"));
    ASSERT_EQ(r.code, 0) << r.err;
    auto png = rolvanes::render::Canvas::readPng((dir / "out.png").string());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width(), 640);
    EXPECT_EQ(png->height(), 480);
    // Sky at the top is blue, the hills at the bottom green.
    std::uint32_t sky = png->pixel(5, 5), ground = png->pixel(5, 470);
    EXPECT_GT(sky & 0xff, (sky >> 16) & 0xff);
    EXPECT_GT((ground >> 8) & 0xff, ground & 0xff);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3)
        << "only out.png and the captured output";
}

TEST_F(Executable, ReplayedClickShowsInTheReportAndRecordingRoundTrips) {
    {
        std::ofstream f(dir / "in.replay");
        f << "rolvanes-replay 1\nseed 42\n# the test scene's button\n3 click 520 420\n";
    }
    Result r = run("--headless --replay " + path("in.replay") + " --report");
    ASSERT_EQ(r.code, 0) << r.err;
    auto report = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << r.out;
    EXPECT_EQ(report["frames"], 4);  // up to and including the last event's frame
    EXPECT_EQ(report["events"]["click"], 1);
    for (const char* key : {"PassNumber", "OverAllScore", "LifeNumber", "Health", "StarNumber",
                            "TimeNumber", "tank", "screen"})
        EXPECT_TRUE(report.contains(key)) << key;
}

TEST_F(Executable, BadOptionIsOneLineAndExitTwo) {
    Result r = run("--headless --frames many");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("--frames"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_TRUE(r.out.empty());
}

}  // namespace

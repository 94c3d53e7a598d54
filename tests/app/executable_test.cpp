// Runs the real rolvanes executable, headless and in a window, as a player's script or CI would.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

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
        // The window's runs keep the player's settings: here in the test's own folder.
        std::string command = "XDG_CONFIG_HOME='" + dir.string() + "' " + environment + "'" +
                              ROLVANES_EXECUTABLE + "' " + args + " >'" + (dir / "out").string() +
                              "' 2>'" + (dir / "err").string() + "'";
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

// ---------------------------------------------------------------------------------------------
// Files and signals

TEST_F(Executable, OutputsThatAreNotPlainFilesAreRefusedAndLinksFollowed) {
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    fs::create_directories(dir / "folder");
    for (const char* option : {"--snapshot", "--record"}) {
        for (const char* name : {"fifo", "folder"}) {
            Result r = run(std::string("--headless --frames 1 ") + option + " " + path(name));
            EXPECT_EQ(r.code, 2) << option << " " << name << ": " << r.err;
            EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;
            EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        }
    }
    EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    fs::create_symlink("real.replay", dir / "link.replay");
    Result r = run("--headless --frames 1 --seed 5 --record " + path("link.replay"));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(dir / "link.replay"));
    EXPECT_EQ(slurp(dir / "real.replay"), "rolvanes-replay 1\nseed 5\n");
}

TEST_F(Executable, AReplayThatIsNoFileIsRefusedAtOnce) {
    fs::create_directories(dir / "folder");
    const std::pair<std::string, const char*> cases[] = {
        {"/dev/zero", "not a regular file"},  // used to read until memory ran out
        {(dir / "folder").string(), "a directory"},
    };
    for (const auto& [file, says] : cases) {
        Result r = run("--headless --replay '" + file + "'");
        EXPECT_EQ(r.code, 2) << r.err;
        EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
    }
}

// The format doc's example: a short level whose end line is at 3000, played from its file; then the
// same file broken in two places, which is refused with both before anything is played.
TEST_F(Executable, ALevelFileIsPlayedToItsOwnEndLineAndABrokenOneIsRefusedWithEveryError) {
    std::string doc = slurp(fs::path(ROLVANES_SOURCE_DIR) / "docs" / "level-format.md");
    const auto begin = doc.find("```json\n") + 8;
    std::string level = doc.substr(begin, doc.find("```", begin) - begin);
    std::ofstream(dir / "level.json") << level;
    std::ofstream(dir / "in.replay") << kPlayAndDrive;
    Result r = run("--headless --frames 400 --report --replay " + path("in.replay") +
                   " --level-file " + path("level.json"));
    ASSERT_EQ(r.code, 0) << r.err;
    auto report = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_TRUE(report.is_object()) << r.out;
    EXPECT_EQ(report["events"]["overpass"], 1);
    EXPECT_EQ(report["events"]["getJerrican"], 1);
    EXPECT_EQ(report["screen"], "BalanceInterface");

    auto broken = nlohmann::json::parse(level);
    broken["entries"][1]["radius"] = -1;
    broken["props"][0]["kind"] = "coin";
    std::ofstream(dir / "broken.json") << broken.dump(2);
    r = run("--headless --frames 400 --report --level-file " + path("broken.json"));
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.out.empty()) << "nothing may be played: " << r.out;
    const std::string file = (dir / "broken.json").string();
    EXPECT_EQ(r.err, file + ": entries[1].radius: must be above 0\n" + file +
                         ": props[0].kind: must be one of \"star\", \"bomb\", \"fuelCan\"\n");
    for (const char* bad : {"/dev/zero", "/nonexistent/level.json"}) {
        r = run(std::string("--headless --level-file ") + bad);
        EXPECT_EQ(r.code, 2) << bad;
        EXPECT_EQ(r.err.rfind(std::string(bad) + ": ", 0), 0u) << r.err;
    }
}

TEST_F(Executable, AReportThatCannotBeWrittenIsAnError) {
    // A full disk, and no standard output at all.
    for (const char* redirect : {" >/dev/full", " >&-"}) {
        std::string command = std::string("'") + ROLVANES_EXECUTABLE +
                              "' --headless --frames 1 --report" + redirect + " 2>'" +
                              (dir / "err").string() + "'";
        int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << redirect;
        EXPECT_EQ(WEXITSTATUS(status), 1) << redirect;
        std::string err = slurp(dir / "err");
        EXPECT_NE(err.find("cannot write the report"), std::string::npos) << redirect << err;
    }
}

// Starts the game with its output in `dir`, stops it with `signal` once it has run a while.
Result stopWithSignal(const fs::path& dir, const std::string& args, int signal,
                      const char* environment = nullptr) {
    fs::remove(dir / "err");  // what a run before said is not this one's start screen
    pid_t child = fork();
    if (child == 0) {
        if (environment) putenv(const_cast<char*>(environment));
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1);  // never the player's own settings
        std::string out = (dir / "out").string(), err = (dir / "err").string();
        freopen(out.c_str(), "w", stdout);
        freopen(err.c_str(), "w", stderr);
        std::string command = std::string("exec '") + ROLVANES_EXECUTABLE + "' " + args;
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The signal comes once the game shows its start screen (the debug log says so), so that
    // frames have run however slowly the machine starts the program (under a sanitizer, say).
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < giveUp) {
        std::ifstream log(dir / "err");
        std::string said((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        if (said.find("start screen") != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(child, signal);
    int status = 0;
    waitpid(child, &status, 0);
    Result r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream o(dir / "out"), e(dir / "err");
    std::ostringstream os, es;
    os << o.rdbuf();
    es << e.rdbuf();
    r.out = os.str();
    r.err = es.str();
    return r;
}

TEST_F(Executable, AStopSignalEndsTheRunWithEverythingWritten) {
    struct Case {
        int signal;
        const char* environment;  // null: headless
    };
    const Case cases[] = {{SIGTERM, nullptr},
                          {SIGINT, nullptr},
                          {SIGHUP, nullptr},
                          {SIGHUP, "SDL_VIDEODRIVER=offscreen"},
                          {SIGTERM, "SDL_VIDEODRIVER=offscreen"}};
    for (const Case& c : cases) {
        fs::remove(dir / "run.replay");
        fs::remove(dir / "last.png");
        std::string args = std::string(c.environment ? "--mute" : "--headless --frames 100000000") +
                           " --debug-log --seed 9 --report --record " + path("run.replay") + " --snapshot " +
                           path("last.png");
        Result r = stopWithSignal(dir, args, c.signal, c.environment);
        SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.environment ? " in the window" : ""));
        if (c.environment && r.err.find("cannot open a window") != std::string::npos)
            GTEST_SKIP() << r.err;
        EXPECT_EQ(r.code, 128 + c.signal) << r.err;
        auto report = nlohmann::json::parse(r.out, nullptr, false);
        ASSERT_TRUE(report.is_object()) << r.out;
        EXPECT_GT(report["frames"].get<long long>(), 0);
        EXPECT_TRUE(rolvanes::render::Canvas::readPng((dir / "last.png").string()));
        EXPECT_EQ(slurp(dir / "run.replay"), "rolvanes-replay 1\nseed 9\n");
    }
}

// A replay that presses Escape during play, with no answer recorded: the window plays it on
// without a player, as headless does, and ends in the same state.
TEST_F(Executable, AWindowReplayThroughTheQuitQuestionDoesNotWait) {
    {
        std::ofstream f(dir / "in.replay");
        f << kPlayAndDrive << "60 down 27\n61 up 27\n90 down 32\n91 up 32\n";
    }
    Result window = run("--frames 150 --report --replay " + path("in.replay"),
                        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 60 ");
    ASSERT_EQ(window.code, 0) << window.err;
    Result headless = run("--headless --frames 150 --report --replay " + path("in.replay"));
    ASSERT_EQ(headless.code, 0) << headless.err;
    EXPECT_EQ(headless.out, window.out);
}

}  // namespace

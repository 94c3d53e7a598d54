// A run is a function of its seed and its input: the same replay gives the very same report and
// the very same last picture, run after run, and a run recorded live in the window plays back
// headless to the same end.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/App.hpp"
#include "app/GameProgram.hpp"
#include "host/Replay.hpp"

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class Determinism : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("rolvanes-det-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the executable headless; `args` are the tests' own words and paths inside `dir`.
    std::string runHeadless(const std::string& args, const std::string& tag) {
        fs::path out = dir / (tag + ".out"), err = dir / (tag + ".err");
        std::string command = std::string("'") + ROLVANES_EXECUTABLE + "' --headless --report " +
                              args + " >'" + out.string() + "' 2>'" + err.string() + "'";
        int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << slurp(err);
        return slurp(out);
    }

    std::string file(const std::string& name, const std::string& text = {}) {
        fs::path p = dir / name;
        if (!text.empty()) std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }

    fs::path dir;
};

struct Scenario {
    const char* name;
    const char* replay;
    int frames;
};

// From the start screen into level 0, driving, hopping, tilting and pausing (the pause button is
// the status bar's, top right); and a practice level with moving platforms and a rope bridge, the
// tank driven over its timers.
const Scenario kScenarios[] = {
    {"level0",
     "rolvanes-replay 1\nseed 42\n10 click 320 214\n30 down 38\n120 down 32\n122 up 32\n"
     "180 down 39\n195 up 39\n260 click 572 18\n300 click 572 18\n330 down 37\n340 up 37\n"
     "500 up 38\n",
     600},
    {"level7",
     "rolvanes-replay 1\nseed 9001\nlevel 7\n6 down 13\n7 up 13\n20 down 38\n150 down 32\n"
     "152 up 32\n400 down 32\n401 up 32\n",
     700},
};

}  // namespace

TEST_F(Determinism, TheSameReplayGivesTheSameReportAndPicture) {
    for (const Scenario& s : kScenarios) {
        SCOPED_TRACE(s.name);
        std::string replay = file(std::string(s.name) + ".replay", s.replay);
        std::string frames = " --frames " + std::to_string(s.frames);
        std::string a = runHeadless(
            "--replay '" + replay + "'" + frames + " --snapshot '" + file("a.png") + "'", "a");
        std::string b = runHeadless(
            "--replay '" + replay + "'" + frames + " --snapshot '" + file("b.png") + "'", "b");
        ASSERT_FALSE(a.empty());
        EXPECT_EQ(a, b);
        std::string pngA = slurp(dir / "a.png"), pngB = slurp(dir / "b.png");
        ASSERT_FALSE(pngA.empty());
        EXPECT_TRUE(pngA == pngB) << "the last frames differ";

        // The runs must have played, or equal output proves nothing.
        auto report = nlohmann::json::parse(a, nullptr, false);
        ASSERT_TRUE(report.is_object()) << a;
        EXPECT_TRUE(report["screen"].is_null()) << a;
        EXPECT_GT(report["tank"]["x"].get<double>(), 300.0) << a;
        if (std::string(s.name) == "level0") {
            EXPECT_EQ(report["events"]["pause"], 1) << a;
        }
    }
}

// Keys pressed and buttons clicked on the window while it runs live, as a player would; the
// recording it writes then plays headless to the byte-identical report.
TEST_F(Determinism, ARunRecordedInTheWindowPlaysTheSameHeadless) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const int frames = 240;
    rolvanes::app::Options options;
    options.frames = frames;
    options.report = true;
    options.mute = true;
    options.record = file("live.replay");
    options.settings = file("settings.json");  // never the player's own
    // The on-screen pad too: its keys go through the host bridge, not the window's keyboard.
    options.touchControls = true;

    std::atomic<bool> done{false};
    std::thread player([&done] {
        using namespace std::chrono_literals;
        auto key = [](bool down, SDL_Keycode sym, SDL_Scancode scan) {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = sym;
            e.key.keysym.scancode = scan;
            SDL_PushEvent(&e);
        };
        // In window points: the window opens at 960 x 720, the stage stretched over it.
        auto mouse = [](bool down, double stageX, double stageY) {
            SDL_Event e{};
            e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.which = 0;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = static_cast<int>(stageX * 1.5);
            e.button.y = static_cast<int>(stageY * 1.5);
            SDL_PushEvent(&e);
        };
        while (!done && !SDL_WasInit(SDL_INIT_VIDEO)) std::this_thread::sleep_for(5ms);
        // A key, or the mouse pressed or let go at a stage point (stageX >= 0).
        struct Press {
            std::chrono::milliseconds at;
            bool down;
            SDL_Keycode sym = SDLK_UNKNOWN;
            SDL_Scancode scan = SDL_SCANCODE_UNKNOWN;
            double stageX = -1, stageY = -1;
        };
        auto press = [](std::chrono::milliseconds at, bool down, SDL_Keycode sym,
                        SDL_Scancode scan) {
            return Press{at, down, sym, scan};
        };
        auto pointer = [](std::chrono::milliseconds at, bool down, double x, double y) {
            return Press{at, down, SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, x, y};
        };
        // The status bar's pause button, and the on-screen pad's up arrow.
        const double pauseX = 572, pauseY = 18, padUpX = 92, padUpY = 330;
        // Enter plays from the start screen. A slow machine (or a sanitizer build) may not show
        // that screen yet at the first press, so it is pressed again; in play Enter does nothing.
        // Then drive, press the pad, hop, tilt back and forth, and pause and go on with the mouse.
        const Press script[] = {press(600ms, true, SDLK_RETURN, SDL_SCANCODE_RETURN),
                                press(700ms, false, SDLK_RETURN, SDL_SCANCODE_RETURN),
                                press(1300ms, true, SDLK_RETURN, SDL_SCANCODE_RETURN),
                                press(1400ms, false, SDLK_RETURN, SDL_SCANCODE_RETURN),
                                press(2000ms, true, SDLK_RETURN, SDL_SCANCODE_RETURN),
                                press(2100ms, false, SDLK_RETURN, SDL_SCANCODE_RETURN),
                                press(2300ms, true, SDLK_UP, SDL_SCANCODE_UP),
                                pointer(2900ms, true, padUpX, padUpY),
                                pointer(3000ms, false, padUpX, padUpY),
                                press(3500ms, true, SDLK_SPACE, SDL_SCANCODE_SPACE),
                                press(3600ms, false, SDLK_SPACE, SDL_SCANCODE_SPACE),
                                press(4200ms, true, SDLK_RIGHT, SDL_SCANCODE_RIGHT),
                                press(4500ms, false, SDLK_RIGHT, SDL_SCANCODE_RIGHT),
                                press(5200ms, true, SDLK_LEFT, SDL_SCANCODE_LEFT),
                                press(5400ms, false, SDLK_LEFT, SDL_SCANCODE_LEFT),
                                pointer(5700ms, true, pauseX, pauseY),
                                pointer(5750ms, false, pauseX, pauseY),
                                pointer(6300ms, true, pauseX, pauseY),
                                pointer(6350ms, false, pauseX, pauseY)};
        auto start = std::chrono::steady_clock::now();
        for (const Press& p : script) {
            while (!done && std::chrono::steady_clock::now() - start < p.at)
                std::this_thread::sleep_for(5ms);
            if (done) return;
            if (p.stageX >= 0)
                mouse(p.down, p.stageX, p.stageY);
            else
                key(p.down, p.sym, p.scan);
        }
    });
    std::ostringstream out, err;
    int code = rolvanes::app::runApp(options, rolvanes::app::makeGameProgram, out, err);
    done = true;
    player.join();
    ASSERT_EQ(code, 0) << err.str();

    auto recorded = rolvanes::host::loadReplay(options.record);
    ASSERT_TRUE(recorded.replay) << recorded.error;
    ASSERT_GE(recorded.replay->events.size(), 4u) << slurp(options.record);
    auto window = nlohmann::json::parse(out.str(), nullptr, false);
    ASSERT_TRUE(window.is_object()) << out.str();
    EXPECT_TRUE(window["screen"].is_null()) << "the live keys never started play: " << out.str();
    EXPECT_EQ(window["events"]["pause"], 1) << "the clicks never reached the game: " << out.str();
    EXPECT_EQ(window["events"]["cancelPause"], 1) << out.str();
    // The pad's press and release are in the recording (the keyboard holds 38 as well).
    using Kind = rolvanes::host::ReplayEvent::Kind;
    EXPECT_GE(std::count_if(recorded.replay->events.begin(), recorded.replay->events.end(),
                            [](const auto& e) { return e.kind != Kind::Click && e.code == 38; }),
              3)
        << slurp(options.record);

    std::string headless =
        runHeadless("--replay '" + options.record + "' --frames " + std::to_string(frames), "h");
    EXPECT_EQ(headless, out.str()) << "recording:\n" << slurp(options.record);
}

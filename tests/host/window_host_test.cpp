// The window host on SDL's offscreen video driver: no display needed, events fed through SDL's
// own queue exactly as a desktop would deliver them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "host/Replay.hpp"
#include "host/sdl/SdlKeys.hpp"
#include "host/sdl/WindowHost.hpp"
#include "runtime/Runtime.hpp"

using rolvanes::host::ReplayEvent;
using rolvanes::host::ReplayRecorder;
using rolvanes::host::WindowHost;
using rolvanes::host::WindowSettings;

namespace {

// Follows input from SDL's event queue through the window host to the stage and the replay
// recorder. The fixture's listeners note key codes and click positions as the stage sends them; a
// test opens a host, queues events, calls run and compares the notes. The order matters:
// clickAtStage needs the window size that open stores, and the events must be queued before run.
// Tests that need a window are skipped where none can be made.
class WindowHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL reads these when its subsystems start, so they have to be set before a host opens.
        // The 1 replaces a value the desktop may have set already.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto stage = context.stage();
        stage->addEventListener(runtime::KeyboardEvent::KEY_DOWN, this, [this](runtime::Event& e) {
            keys.push_back(static_cast<runtime::KeyboardEvent&>(e).keyCode);
        });
        stage->addEventListener(runtime::MouseEvent::CLICK, this, [this](runtime::Event& e) {
            auto& m = static_cast<runtime::MouseEvent&>(e);
            clicks.push_back({m.stageX, m.stageY});
        });
    }
    // Hosts are locals of the test body and are gone by now. Shutting SDL down makes the next test
    // choose its drivers afresh from the environment.
    void TearDown() override { SDL_Quit(); }

    // Opens the window or skips the test where SDL cannot make one at all.
    bool open(WindowHost& host) {
        // GTEST_SKIP returns only from the function it stands in, so this helper keeps the reason
        // and leaves the skipping to the test body.
        std::string why = host.open();
        if (!why.empty()) {
            skipped = why;
            return false;
        }
        SDL_GetWindowSize(host.window(), &windowW, &windowH);
        return true;
    }
    void push(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&e);
    }
    // Scales from the 640x480 stage to window pixels: in a 960x720 window (320, 240) becomes (480,
    // 360). The cast drops fractions, so a position may come back up to a pixel off, hence the 1.5
    // margin where it is checked. Releasing the button alone makes the click.
    void clickAtStage(double x, double y) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(x * windowW / 640.0);
        e.button.y = static_cast<int>(y * windowH / 480.0);
        SDL_PushEvent(&e);
    }

    runtime::Context context;
    std::vector<int> keys;
    std::vector<runtime::Point> clicks;
    std::string skipped;
    int windowW = 0, windowH = 0;
};

TEST(SdlKeys, DesktopKeysBecomeRuntimeCodes) {
    const std::pair<SDL_Keycode, int> table[] = {
        {SDLK_LEFT, 37},
        {SDLK_UP, 38},
        {SDLK_RIGHT, 39},
        {SDLK_DOWN, 40},
        {SDLK_SPACE, 32},
        {SDLK_RETURN, 13},
        {SDLK_KP_ENTER, 13},
        {SDLK_ESCAPE, runtime::Keyboard::BACK},
        {SDLK_MENU, runtime::Keyboard::MENU},
        {SDLK_a, 'A'},
        {SDLK_z, 'Z'},
        {SDLK_7, '7'},
        {SDLK_F5, -1},
    };
    for (auto [key, code] : table) EXPECT_EQ(rolvanes::host::runtimeKeyCode(key), code) << key;
}

TEST_F(WindowHostTest, LiveInputReachesTheStageAndIsRecordedAtItsFrame) {
    ReplayRecorder recorder(
        ::testing::TempDir() + "rolvanes-window-" + std::to_string(::getpid()) + ".replay", 5,
        std::nullopt);
    WindowSettings ws;
    ws.maxFrames = 4;
    ws.recorder = &recorder;
    WindowHost host(context, ws);
    if (!open(host)) GTEST_SKIP() << skipped;

    push(SDL_KEYDOWN, SDLK_UP);
    push(SDL_KEYDOWN, SDLK_UP, true);  // the desktop's auto-repeat: the game makes its own
    push(SDL_KEYDOWN, SDLK_F5);        // no code for it
    push(SDL_KEYUP, SDLK_UP);
    clickAtStage(320, 240);
    EXPECT_EQ(host.run(), 4);

    EXPECT_EQ(keys, std::vector<int>{38});
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_NEAR(clicks[0].x, 320, 1.5);
    EXPECT_NEAR(clicks[0].y, 240, 1.5);
    const auto& events = recorder.replay().events;
    // Five events went in; the repeat and the key without a code are left out of the recording as
    // well as off the stage.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], (ReplayEvent{0, ReplayEvent::Kind::Down, 38, 0, 0}));
    EXPECT_EQ(events[1], (ReplayEvent{0, ReplayEvent::Kind::Up, 38, 0, 0}));
    EXPECT_EQ(events[2].kind, ReplayEvent::Kind::Click);
}

TEST_F(WindowHostTest, ReplayDrivesTheRunAndLiveInputWaitsForItsEnd) {
    auto parsed = rolvanes::host::parseReplay("rolvanes-replay 1\n1 down 39\n2 click 100 50\n");
    ASSERT_TRUE(parsed.replay);
    WindowSettings ws;
    ws.maxFrames = 5;
    // The settings hold a pointer into parsed, which therefore has to outlive the run.
    ws.replay = &*parsed.replay;
    WindowHost host(context, ws);
    if (!open(host)) GTEST_SKIP() << skipped;
    push(SDL_KEYDOWN, SDLK_SPACE);  // pressed while the replay plays: ignored
    EXPECT_EQ(host.run(), 5);
    EXPECT_EQ(keys, std::vector<int>{39});
    ASSERT_EQ(clicks.size(), 1u);
    // Replay clicks are already in stage units and skip the scaling through window pixels, so this
    // one is exact.
    EXPECT_DOUBLE_EQ(clicks[0].x, 100);
}

TEST_F(WindowHostTest, TheWindowOpensInTheStageProportionsAndFitsTheDesktop) {
    WindowHost host(context, WindowSettings{});
    if (!open(host)) GTEST_SKIP() << skipped;
    int w = 0, h = 0;
    SDL_GetWindowSize(host.window(), &w, &h);
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    EXPECT_LE(w, 960);
    // At 4:3 both products are equal, as with 960x720, where each is 2880. A margin of 4 allows
    // the height to be one pixel off.
    EXPECT_NEAR(w * 3, h * 4, 4);
    // With room left for the window's title bar and borders.
    EXPECT_LE(w + 56, usable.w) << usable.w << "x" << usable.h;
    EXPECT_LE(h + 56, usable.h) << usable.w << "x" << usable.h;
}

// A window resized to X's largest (32767 a side) once aborted the program in the X connection,
// its GL back buffer being 4 GB.
TEST_F(WindowHostTest, AHugeWindowIsHeldWithinItsCapAndDrawnSmaller) {
    WindowSettings ws;
    ws.maxFrames = 3;
    WindowHost host(context, ws);
    if (!open(host)) GTEST_SKIP() << skipped;
    SDL_SetWindowSize(host.window(), 32767, 32767);
    int w = 0, h = 0;
    SDL_GetWindowSize(host.window(), &w, &h);
    EXPECT_LE(w, 8192);
    EXPECT_LE(h, 8192);
    EXPECT_EQ(host.run(), 3);
    ASSERT_TRUE(host.canvas());
    // The canvas has a limit of its own, 3,686,400 pixels, far below what a window of 8192 a side
    // would need.
    EXPECT_LE(static_cast<double>(host.canvas()->width()) * host.canvas()->height(),
              2560.0 * 1440.0);
    EXPECT_NEAR(host.canvas()->width(), host.canvas()->height(), 2);  // in the window's proportions
}

TEST_F(WindowHostTest, BackKeyOrClosingTheWindowEndsTheRun) {
    {
        WindowSettings ws;
        // Only a bound: if the key or the close request were ignored, the run would still end,
        // with 300 frames instead of the expected count.
        ws.maxFrames = 300;
        WindowHost host(context, ws);
        if (!open(host)) GTEST_SKIP() << skipped;
        push(SDL_KEYDOWN, SDLK_ESCAPE);
        // The key is delivered as part of a frame, which is completed and counted. The close
        // request below ends the run before its first frame.
        EXPECT_EQ(host.run(), 1);
    }
    {
        WindowSettings ws;
        ws.maxFrames = 300;
        WindowHost host(context, ws);
        if (!open(host)) GTEST_SKIP() << skipped;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        EXPECT_EQ(host.run(), 0);
    }
}

TEST_F(WindowHostTest, NoDisplayIsAOneLineErrorNotAnInvisibleWindow) {
    // Undoes what SetUp chose, so that SDL looks for a real display, and then removes the
    // variables that would lead it to one.
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("XDG_RUNTIME_DIR");
    WindowHost host(context, WindowSettings{});
    // Nor a word from the display libraries on the way: the one line is the game's own.
    std::fflush(stderr);
    std::FILE* caught = std::tmpfile();
    ASSERT_NE(caught, nullptr);
    // Libraries may write to the descriptor directly, so the descriptor itself is redirected. No
    // assertion stands between here and its return, since leaving early would lose the test's own
    // error output.
    int saved = ::dup(STDERR_FILENO);
    ::dup2(::fileno(caught), STDERR_FILENO);
    std::string why = host.open();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::fseek(caught, 0, SEEK_END);
    EXPECT_EQ(std::ftell(caught), 0L);
    std::fclose(caught);
    if (why.empty())
        GTEST_SKIP() << "a display was found after all: " << SDL_GetCurrentVideoDriver();
    EXPECT_NE(why.find("--headless"), std::string::npos) << why;
}

}  // namespace

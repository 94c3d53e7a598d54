// The real game in the window: losing the focus in the middle of a level pauses it as the pause
// button does (the same pause, recorded as the same click), and nowhere else; it stays paused
// until the player goes on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "app/GameProgram.hpp"
#include "host/Replay.hpp"
#include "host/sdl/DesktopServices.hpp"
#include "host/sdl/WindowHost.hpp"
#include "render/CairoText.hpp"
#include "runtime/Runtime.hpp"

using rolvanes::host::DesktopServices;
using rolvanes::host::ReplayEvent;

namespace {

// Runs the real game in an SDL window on the offscreen video driver and feeds it synthetic SDL
// events. SetUp wires a WindowHost to the context, the services and a replay recorder, then builds
// the game on that context. A test queues events with focus() and click(), which take effect only
// once runFor() lets the host run. It then checks the outcome twice: the program's flow state, and
// the number of clicks the recorder holds.
class PauseOnFocusLoss : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        context.setTextMeasurer(std::make_shared<rolvanes::render::CairoTextMeasurer>());
        DesktopServices::Settings s;
        s.leaderboardPath = "";
        s.openUrl = [](const std::string&) { return std::string(); };
        services = std::make_shared<DesktopServices>(s);
        context.setHostServices(services);
        context.seedRandom(42);
        ASSERT_EQ(recorder.open(), "");
        rolvanes::host::WindowSettings ws;
        ws.services = services.get();
        ws.recorder = &recorder;
        // The host is built before the program, so this answers with an empty string until the
        // program exists.
        ws.flowState = [this] { return program ? program->flowState() : std::string(); };
        ws.stopRequested = [this] { return host->framesRun() >= until; };
        host = std::make_unique<rolvanes::host::WindowHost>(context, ws);
        if (std::string why = host->open(); !why.empty()) GTEST_SKIP() << why;
        SDL_GetWindowSize(host->window(), &w, &h);
        program =
            std::make_unique<rolvanes::app::GameProgram>(context, rolvanes::app::ProgramSettings{});
    }
    void TearDown() override {
        // Also reached after a skip or a failed assertion in SetUp, when program or even host may
        // still be null; reset() accepts that. Both go before SDL_Quit, so the window host is
        // destroyed while SDL is still up.
        program.reset();
        host.reset();
        SDL_Quit();
        std::remove(recorder.path().c_str());
    }

    void runFor(std::int64_t frames) {
        // A total, not a count: after 10 frames, runFor(2) sets 12. It must be set before run(),
        // because stopRequested compares framesRun() with it.
        until = host->framesRun() + frames;
        host->run();
    }
    void focus(bool gained) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&e);
    }
    void click(double x, double y) {
        SDL_Event e{};
        e.button.button = SDL_BUTTON_LEFT;
        // Callers give positions on a 640 × 480 stage, scaled here to the real window: in one 960
        // wide, x = 320 becomes 480.
        e.button.x = static_cast<int>(x * w / 640);
        e.button.y = static_cast<int>(y * h / 480);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            e.type = type;
            SDL_PushEvent(&e);
        }
    }
    int clicksRecorded() const {
        int n = 0;
        for (const ReplayEvent& e : recorder.replay().events)
            n += e.kind == ReplayEvent::Kind::Click;
        return n;
    }

    runtime::Context context;
    std::shared_ptr<DesktopServices> services;
    // The process id in the name keeps test processes running side by side from sharing a
    // recording.
    rolvanes::host::ReplayRecorder recorder{
        ::testing::TempDir() + "rolvanes-focus-" + std::to_string(::getpid()) + ".replay", 42,
        std::nullopt};
    std::unique_ptr<rolvanes::host::WindowHost> host;
    std::unique_ptr<rolvanes::app::GameProgram> program;
    std::int64_t until = 0;
    int w = 0, h = 0;
};

TEST_F(PauseOnFocusLoss, AwayInTheMiddleOfALevelTheGamePausesAndStaysPaused) {
    runFor(10);
    ASSERT_EQ(program->flowState(), "StartScreen");
    focus(false);
    focus(true);
    runFor(2);
    EXPECT_EQ(program->flowState(), "StartScreen");
    EXPECT_EQ(clicksRecorded(), 0);

    click(320, 215);  // Play
    // Goes frame by frame and gives up after 60, so the test doesn't depend on how long the change
    // to play takes.
    for (int i = 0; i < 60 && program->flowState() != "Playing"; ++i) runFor(1);
    ASSERT_EQ(program->flowState(), "Playing");
    focus(false);  // minimised: the focus goes at the same moment, and it is one pause
    SDL_Event minimised{};
    minimised.type = SDL_WINDOWEVENT;
    minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&minimised);
    runFor(2);
    EXPECT_EQ(program->flowState(), "Paused");
    EXPECT_EQ(clicksRecorded(), 2);  // Play, and the pause button's click
    focus(true);
    runFor(30);
    EXPECT_EQ(program->flowState(), "Paused");  // never goes on by itself
    focus(false);                               // already paused: left alone
    runFor(2);
    EXPECT_EQ(program->flowState(), "Paused");
    EXPECT_EQ(clicksRecorded(), 2);
}

}  // namespace

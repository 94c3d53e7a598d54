// The game as the executable runs it: the real subsystems booted by GameProgram, reached through
// the desktop host's services, reported on and torn down cleanly.
#include "app/GameProgram.hpp"

#include <gtest/gtest.h>

#include "host/Replay.hpp"
#include "host/headless/HeadlessHost.hpp"
#include "host/headless/MissingHostServices.hpp"
#include "host/sdl/DesktopServices.hpp"
#include "render/CairoText.hpp"
#include "render/Canvas.hpp"
#include "render/Viewport.hpp"
#include "runtime/Runtime.hpp"

using rolvanes::app::GameProgram;
using rolvanes::host::DesktopServices;

namespace {

struct Booted {
    runtime::Context context;
    std::shared_ptr<DesktopServices> services;
    std::unique_ptr<GameProgram> program;

    Booted() {
        context.setTextMeasurer(std::make_shared<rolvanes::render::CairoTextMeasurer>());
        DesktopServices::Settings s;
        s.leaderboardPath = "";
        s.openUrl = [](const std::string&) { return std::string(); };
        services = std::make_shared<DesktopServices>(s);
        context.setHostServices(services);
        context.seedRandom(42);
        program = std::make_unique<GameProgram>(context, rolvanes::app::ProgramSettings{});
        context.advanceFrames(10);  // loading frames, then the start screen
    }
    ~Booted() { program.reset(); }

    void click(double x, double y) {
        context.stage()->queueClick(x, y);
        context.advanceFrame();
    }
};

TEST(GameProgram, StartScreenReachesTheHostsTableAndPlayStartsLevelZero) {
    Booted game;
    nlohmann::json r = game.program->report();
    EXPECT_EQ(r["screen"], "StartInterface");
    EXPECT_FALSE(game.services->leaderboardShown());
    game.click(410, 284);  // "High scores"
    EXPECT_TRUE(game.services->leaderboardShown());
    game.services->closeLeaderboard();

    game.click(320, 214);  // "Play"
    game.context.stage()->queueKeyDown(38);
    game.context.advanceFrames(90);
    r = game.program->report();
    EXPECT_TRUE(r["screen"].is_null()) << r.dump();
    EXPECT_EQ(r["PassNumber"], 0);
    EXPECT_EQ(r["LifeNumber"], 10);
    EXPECT_EQ(r["events"]["startInterface_play"], 1);
    EXPECT_EQ(r["events"].size(), rolvanes::game::GameEvent::kDispatched.size());
    ASSERT_TRUE(r["tank"].is_object());
    EXPECT_GT(r["tank"]["x"].get<double>(), 150);
    // Playing asks the host for the control pad (shown only with a touch screen).
    game.services->setTouchScreen(true);
    EXPECT_TRUE(game.services->controlPadShown());
}

TEST(GameProgram, PhysicsOutlinesArePaintedWithoutTouchingTheRun) {
    Booted game;
    game.click(320, 214);
    game.context.advanceFrames(30);
    rolvanes::render::Canvas canvas(640, 480);
    cairo_set_source_rgb(canvas.cairo(), 1, 1, 1);
    cairo_paint(canvas.cairo());
    nlohmann::json before = game.program->report();
    game.program->paintOutlines(
        canvas.cairo(),
        rolvanes::render::Viewport::of(640, 480, rolvanes::render::ScaleMode::Stretch));
    canvas.flush();
    int marked = 0;
    for (int y = 0; y < 480; y += 4)
        for (int x = 0; x < 640; x += 4)
            if (canvas.pixel(x, y) != 0xffffffffu) ++marked;
    EXPECT_GT(marked, 20) << "the ground and the tank should be outlined";
    EXPECT_EQ(game.program->report(), before);
}

TEST(GameProgram, ASecondGameInAFreshContextStartsClean) {
    {
        Booted first;
        first.click(320, 214);
        first.context.advanceFrames(20);
    }
    Booted second;
    nlohmann::json r = second.program->report();
    EXPECT_EQ(r["screen"], "StartInterface");
    EXPECT_EQ(r["events"]["startInterface_play"], 0);
}

}  // namespace

// The winner screen's replay button discards the run whose interface sends it; the report's count
// of it used to listen on that interface behind Main and was taken away before its turn, so the
// count stayed 0 however often the game was won and begun again.
TEST(GameProgram, EveryGameEventIsCountedIncludingTheOneThatEndsARun) {
    runtime::Context context;
    context.setTextMeasurer(std::make_shared<rolvanes::render::CairoTextMeasurer>());
    context.setHostServices(std::make_shared<rolvanes::host::MissingHostServices>());
    auto proof = rolvanes::host::loadReplay(std::string(ROLVANES_SOURCE_DIR) +
                                            "/tests/levels/level11.replay");
    ASSERT_TRUE(proof.replay) << proof.error;
    context.seedRandom(proof.replay->seed.value_or(42));
    rolvanes::host::HeadlessHost host(context);
    rolvanes::app::ProgramSettings settings;
    settings.level = 11;
    GameProgram program(context, settings);
    host.setReplay(&*proof.replay);
    const std::int64_t limit = proof.replay->framesNeeded() + 3 * 30 * 60;
    while (host.framesRun() < limit && program.report()["screen"] != "WinnerInterface") host.run(1);
    ASSERT_EQ(program.report()["screen"], "WinnerInterface") << program.report().dump();
    context.stage()->queueKeyDown(13);  // Enter: the replay button
    context.stage()->queueKeyUp(13);
    host.run(2);
    nlohmann::json r = program.report();
    EXPECT_EQ(r["screen"], "StartInterface") << r.dump();
    EXPECT_EQ(r["events"]["winner"], 1) << r.dump();
    EXPECT_EQ(r["events"]["startInterface_menu"], 1) << r.dump();
}

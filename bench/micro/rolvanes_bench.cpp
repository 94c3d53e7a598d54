// Statistical timings of the game's hot paths, for profiling a change rather than for the
// figures `make bench` prints: one engine step of the flat64 scene with 1, 8 and 48 tanks in
// their steady state, one headless game frame while a level is driven, and one rendered frame at
// the two window sizes the game is measured at, and a ghost's tank over it, faded part by part
// (arg 0) or as one picture (arg 1); and the held-key set under every key code a
// replay may carry, pressed in falling and rising order (each should cost the same). Run it with
// the usual benchmark flags, e.g.
//
//   build/bench/micro/rolvanes_bench --benchmark_filter=Flat64 --benchmark_repetitions=5

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "Flat64Scene.hpp"
#include "GameSession.hpp"
#include "game/Library/MyKey.hpp"
#include "game/Tank/TankLook.hpp"
#include "render/Renderer.hpp"
#include "runtime/Context.hpp"
#include "runtime/Library.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Stage.hpp"

namespace {

using rolvanes::bench::GameSession;

// 60 simulated seconds first: by then 48 tanks have run into the wall and jam, which is the
// costly, steady case; one tank cruises.
void BM_Flat64Step(benchmark::State& state) {
    flat64::Flat64Scene scene(static_cast<int>(state.range(0)));
    for (int i = 0; i < 1800; ++i) scene.step();
    for (auto _ : state) scene.step();
    state.SetLabel(flat64::takeSnapshot(scene).finite ? "finite" : "NOT FINITE");
}
BENCHMARK(BM_Flat64Step)->Arg(1)->Arg(8)->Arg(48)->Unit(benchmark::kMicrosecond);

// One frame of game logic and physics, nothing drawn, while the level's proof replay drives it.
void BM_GameFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    std::string note;
    const rolvanes::host::Replay replay =
        rolvanes::bench::drivingReplay(ROLVANES_SOURCE_DIR, level, note);
    GameSession session(level, replay.seed.value_or(42));
    session.host.setReplay(&replay);
    if (!session.runIntoPlay()) {
        state.SkipWithError("the level was not reached");
        return;
    }
    for (auto _ : state) session.host.run(1);
    state.SetLabel(note);
}
// A fixed number of frames keeps every run inside the level (the replays pass in 600 to 3000).
BENCHMARK(BM_GameFrame)->DenseRange(0, 11)->Iterations(600)->Unit(benchmark::kMicrosecond);

// One picture of level 0 in play, the scene scrolling under a driven tank; the game's own frame
// is left out of the timing.
void BM_RenderFrame(benchmark::State& state) {
    std::string note;
    const rolvanes::host::Replay replay =
        rolvanes::bench::drivingReplay(ROLVANES_SOURCE_DIR, 0, note);
    GameSession session(0, replay.seed.value_or(42));
    session.host.setReplay(&replay);
    session.host.run(150);
    rolvanes::render::Renderer renderer(static_cast<int>(state.range(0)),
                                        static_cast<int>(state.range(1)));
    renderer.render(*session.context.stage());  // the first picture fills the caches
    for (auto _ : state) {
        state.PauseTiming();
        session.host.run(1);
        state.ResumeTiming();
        renderer.render(*session.context.stage());
    }
    state.SetLabel(session.inPlay() ? "level0-in-play" : "not-in-play");
}
BENCHMARK(BM_RenderFrame)
    ->Args({640, 480})
    ->Args({1920, 1080})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// The picture of BM_RenderFrame at full HD, standing still, with a translucent posed tank (a
// ghost) over it: what fading it as one picture costs beyond fading each part.
void BM_GhostPicture(benchmark::State& state) {
    std::string note;
    const rolvanes::host::Replay replay =
        rolvanes::bench::drivingReplay(ROLVANES_SOURCE_DIR, 0, note);
    GameSession session(0, replay.seed.value_or(42));
    session.host.setReplay(&replay);
    session.host.run(150);
    auto ghost = runtime::Library::current().createClip("TankClip");
    ghost->stop();
    ghost->alpha = 0.4;
    ghost->alphaAsOne = state.range(0) == 1;
    session.context.stage()->addChild(ghost);
    rolvanes::game::TankLook look;
    look.BindPosed(ghost);
    look.Show(rolvanes::game::TankPose::atRest(400, 250));
    rolvanes::render::Renderer renderer(1920, 1080);
    renderer.render(*session.context.stage());
    for (auto _ : state) renderer.render(*session.context.stage());
    look.Unbind();
    ghost->removeFromParent();
}
BENCHMARK(BM_GhostPicture)->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMillisecond);

// Every code down, then every code up, in one frame each: arg 0 falling order, 1 rising.
void BM_HeldKeys(benchmark::State& state) {
    runtime::Context context;
    auto keys = rolvanes::game::MyKey::Instance(context.stage().get());
    const bool rising = state.range(0) == 1;
    for (auto _ : state) {
        for (int i = 0; i < 256; ++i) context.stage()->queueKeyDown(rising ? i : 255 - i);
        context.advanceFrame();
        for (int i = 0; i < 256; ++i) context.stage()->queueKeyUp(rising ? i : 255 - i);
        context.advanceFrame();
    }
    keys->destroy();
}
BENCHMARK(BM_HeldKeys)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

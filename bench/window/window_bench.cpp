// The window's figures on SDL's offscreen video driver with its software renderer (no display
// needed), playing level 8's proof replay in a window of each size, one line each:
//
//   bench=window_cpu_ms_per_picture_WxH[_gpu]   the main thread's CPU time per picture shown
//   bench=window_presents_per_s_WxH[_gpu]       pictures shown a second
//   bench=window_gap_ms_sd_WxH[_gpu]            standard deviation of the gaps between presents
//
//   window_bench [--frames N]   (default 600 frames, 20 s of play, per size and path)
//
// Both paths: the stage drawn by cairo and uploaded whole (no suffix), and composed from textures
// (`_gpu`, --renderer gpu), here on SDL's software renderer, which stands in for a display and a
// graphics card: presenting costs a copy and never waits for a refresh, and the card's work is
// done on the main thread.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/GameProgram.hpp"
#include "host/Replay.hpp"
#include "host/SilentAudio.hpp"
#include "host/sdl/DesktopServices.hpp"
#include "host/sdl/WindowHost.hpp"
#include "render/CairoText.hpp"
#include "runtime/Context.hpp"

namespace {

using namespace rolvanes;

bool measure(const host::Replay& replay, int width, int height, std::int64_t frames, bool gpu) {
    runtime::Context context;
    context.seedRandom(replay.seed.value_or(1));
    context.setTextMeasurer(std::make_shared<render::CairoTextMeasurer>());
    context.setAudioBackend(std::make_shared<host::SilentAudioBackend>());
    host::DesktopServices::Settings hs;
    hs.leaderboardPath = "";  // in memory
    auto services = std::make_shared<host::DesktopServices>(hs);
    context.setHostServices(services);
    host::WindowSettings ws;
    ws.replay = &replay;
    ws.maxFrames = frames;
    ws.services = services.get();
    ws.renderer = gpu ? host::RendererChoice::Gpu : host::RendererChoice::Cpu;
    host::WindowHost window(context, ws);
    if (std::string why = window.open(); !why.empty()) {
        std::fprintf(stderr, "window_bench: %s\n", why.c_str());
        return false;
    }
    SDL_SetWindowSize(window.window(), width, height);
    app::ProgramSettings settings;
    settings.seed = replay.seed.value_or(1);
    settings.level = replay.level;
    app::GameProgram program(context, settings);
    window.run();
    const host::PictureStats& stats = window.stats();
    std::string size = std::to_string(width) + "x" + std::to_string(height) + (gpu ? "_gpu" : "");
    double perPicture = stats.pictures() > 0 ? window.mainThreadCpuMs() / stats.pictures() : 0;
    std::printf("# window %s: %s\n", size.c_str(), window.statsLine().c_str());
    std::printf("bench=window_cpu_ms_per_picture_%s value=%.2f unit=ms\n", size.c_str(),
                perPicture);
    std::printf("bench=window_presents_per_s_%s value=%.1f unit=1/s\n", size.c_str(),
                stats.presentsPerSecond());
    std::printf("bench=window_gap_ms_sd_%s value=%.2f unit=ms\n", size.c_str(), stats.gapSdMs());
    std::fflush(stdout);
    SDL_Quit();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::int64_t frames = 600;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::atoll(argv[i + 1]);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto loaded = host::loadReplay(ROLVANES_SOURCE_DIR "/tests/levels/level8.replay");
    if (!loaded.replay) {
        std::fprintf(stderr, "window_bench: %s\n", loaded.error.c_str());
        return 1;
    }
    bool ok = true;
    for (bool gpu : {false, true}) {
        ok = measure(*loaded.replay, 960, 720, frames, gpu) && ok;
        ok = measure(*loaded.replay, 1920, 1080, frames, gpu) && ok;
    }
    return ok ? 0 : 1;
}

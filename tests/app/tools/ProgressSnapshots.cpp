// Pictures of what the player's progress adds, to be looked at as a player would (not a test):
// the start screen with its "Levels" button, the level select of a player who has reached level 5
// (medals, bests, locks), the same with the ghost switched off and the selection moved, and level 0
// with the ghost of a pass a tenth of a second ahead. Usage: progress_snapshots OUTDIR
// LEVEL0_REPLAY
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/GameProgram.hpp"
#include "host/ProgressFile.hpp"
#include "host/Replay.hpp"
#include "host/headless/HeadlessHost.hpp"
#include "host/headless/MissingHostServices.hpp"
#include "render/CairoText.hpp"
#include "runtime/Keyboard.hpp"
#include "runtime/Runtime.hpp"

namespace fs = std::filesystem;
using rolvanes::host::ProgressFile;

namespace {

struct Session {
    runtime::Context context;
    rolvanes::host::HeadlessHost host{context};
    std::unique_ptr<rolvanes::app::GameProgram> program;

    Session(std::shared_ptr<ProgressFile> progress, std::optional<int> level, std::uint64_t seed) {
        context.seedRandom(seed);
        context.setTextMeasurer(std::make_shared<rolvanes::render::CairoTextMeasurer>());
        context.setHostServices(std::make_shared<rolvanes::host::MissingHostServices>());
        rolvanes::app::ProgramSettings settings;
        settings.seed = seed;
        settings.level = level;
        settings.progress = std::move(progress);
        program = std::make_unique<rolvanes::app::GameProgram>(context, settings);
    }
    void click(double x, double y) {
        context.stage()->queueClick(x, y);
        host.run(1);
    }
    void key(int code) {
        context.stage()->queueKeyDown(code);
        context.stage()->queueKeyUp(code);
        host.run(1);
    }
};

bool write(Session& s, const fs::path& file) {
    std::string error = s.host.snapshot(file.string());
    if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
    return error.empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: progress_snapshots OUTDIR LEVEL0_REPLAY\n");
        return 2;
    }
    const fs::path out = argv[1];
    fs::create_directories(out);
    bool ok = true;

    auto progress = std::make_shared<ProgressFile>("");
    const int seconds[5] = {11, 19, 30, 75, 20};
    for (int level = 0; level < 5; ++level)
        progress->levelPassed({level, 2400 - seconds[level] * 10, seconds[level], 24}, {});
    progress->levelReached(5);
    {
        Session s(progress, std::nullopt, 42);
        s.host.run(10);
        ok &= write(s, out / "start.png");
        s.click(320, 284);  // "Levels"
        ok &= write(s, out / "level-select.png");
        s.key(runtime::Keyboard::UP);
        s.click(451 + 75, 421 + 20);  // the ghost toggle
        ok &= write(s, out / "level-select-ghost-off.png");
    }

    // Level 0's proof replay, raced by the ghost of its own pass three frames (a tenth of a second)
    // ahead.
    auto loaded = rolvanes::host::loadReplay(argv[2]);
    if (!loaded.replay) {
        std::fprintf(stderr, "%s\n", loaded.error.c_str());
        return 1;
    }
    auto racing = std::make_shared<ProgressFile>("");
    {
        Session s(racing, 0, *loaded.replay->seed);
        s.host.setReplay(&*loaded.replay);
        s.host.run(loaded.replay->framesNeeded() + 120);
    }
    if (auto ghost = racing->ghost(0)) {
        ghost->values.erase(ghost->values.begin(), ghost->values.begin() + 3 * ghost->parts * 3);
        auto ahead = std::make_shared<ProgressFile>("");
        ahead->levelPassed({0, 1000, 12, 22}, *ghost);
        Session s(ahead, 0, *loaded.replay->seed);
        s.host.setReplay(&*loaded.replay);
        s.host.run(90);
        ok &= write(s, out / "ghost.png");
    }
    // Watching that best pass from the level select, a few seconds in.
    racing->levelReached(1);
    {
        Session s(racing, std::nullopt, 42);
        s.host.run(10);
        s.click(320, 284);  // "Levels"
        s.key(runtime::Keyboard::LEFT);
        s.key('W');
        s.host.run(100);
        ok &= write(s, out / "watch.png");
    }
    return ok ? 0 : 1;
}

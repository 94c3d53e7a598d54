// Pictures of what the player's progress adds, to be looked at as a player would (not a test):
// the start screen with its "Levels" button, the level select of a player who has reached level 5
// (medals, bests, locks), the same with the ghost switched off and the selection moved, and level 0
// with the ghost of a pass a tenth of a second ahead; the Custom page with good and bad files. Usage: progress_snapshots OUTDIR
// LEVEL0_REPLAY
#include <cstdio>
#include <filesystem>
#include <string>

#include <fstream>

#include <unistd.h>

#include "app/CustomLevelFolder.hpp"
#include "app/GameProgram.hpp"
#include "game/SceneModel/LevelDefinition.hpp"
#include "levelfile/LevelFile.hpp"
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

    Session(std::shared_ptr<ProgressFile> progress, std::optional<int> level, std::uint64_t seed,
            std::vector<rolvanes::game::CustomLevel> custom = {}) {
        context.seedRandom(seed);
        context.setTextMeasurer(std::make_shared<rolvanes::render::CairoTextMeasurer>());
        context.setHostServices(std::make_shared<rolvanes::host::MissingHostServices>());
        rolvanes::app::ProgramSettings settings;
        settings.seed = seed;
        settings.level = level;
        settings.progress = std::move(progress);
        settings.customLevels = std::move(custom);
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

// The Custom page: three good levels (one passed, in gold), a file with a syntax error and one
// with errors in its fields.
bool customPage(const fs::path& out) {
    const fs::path root = fs::temp_directory_path() / ("rolvanes-snap-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "levels");
    auto put = [&](const std::string& name, const std::string& text) {
        std::ofstream(root / "levels" / name, std::ios::binary) << text;
    };
    const std::pair<int, const char*> good[] = {{3, "Rope bridge"}, {7, "Night ride"}, {9, ""}};
    for (auto [theme, title] : good) {
        auto json = nlohmann::json::parse(
            rolvanes::levelfile::exportLevel(rolvanes::game::builtInDefinition(theme)));
        if (*title) json["title"] = title;
        put("level-" + std::to_string(theme) + ".json", json.dump(1));
    }
    put("level-broken.json", "{\"format\": \"rolvanes-level\",\n  \"version\" 1}");
    put("level-wrong.json", "{\"format\": \"rolvanes-level\", \"version\": 1, \"title\": 4}");
    auto folder = rolvanes::app::readCustomLevels((root / "levels").string(), "");
    folder.levels[0].progress->levelPassed({3, 1500, 10, 20}, {});
    bool ok = true;
    {
        Session s(std::make_shared<ProgressFile>(""), std::nullopt, 42, folder.levels);
        s.host.run(10);
        s.click(320, 284);  // "Levels"
        s.key(runtime::Keyboard::TAB);
        s.key(runtime::Keyboard::RIGHT);
        ok &= write(s, out / "custom-levels.png");
    }
    fs::remove_all(root);
    return ok;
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
    ok &= customPage(out);
    return ok ? 0 : 1;
}

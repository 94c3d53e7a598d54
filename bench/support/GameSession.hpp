#pragma once

// A whole game on its own runtime context, run headless the way the executable runs it with
// --headless: a cairo text measurer (so texts lay out as they are drawn), host services that
// throw if the game ever calls one, and the level's proof replay when the tree has one (else the
// up arrow held with a hop every four seconds). The benchmarks share it so that each measures
// the same play.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameProgram.hpp"
#include "game/Interface/Interface.hpp"
#include "game/Main.hpp"
#include "host/Replay.hpp"
#include "host/headless/HeadlessHost.hpp"
#include "host/headless/MissingHostServices.hpp"
#include "render/CairoText.hpp"
#include "runtime/Context.hpp"

namespace rolvanes::bench {

struct GameSession {
    explicit GameSession(int level, std::uint64_t seed = 42) : host((prepare(seed), context)) {
        app::ProgramSettings settings;
        settings.level = level;
        settings.seed = seed;
        game = std::make_unique<app::GameProgram>(context, settings);
    }
    void prepare(std::uint64_t seed) {
        context.seedRandom(seed);
        context.setTextMeasurer(std::make_shared<render::CairoTextMeasurer>());
        context.setHostServices(std::make_shared<host::MissingHostServices>());
    }
    // A level in play: no screen over the scene.
    bool inPlay() const {
        auto* ui = dynamic_cast<const game::Interface*>(game->main().interface());
        return ui && ui->ScreenOnTop().empty();
    }
    // Runs the loading frames and the start screen (at most `limit` frames); true once in play.
    bool runIntoPlay(std::int64_t limit = 120) {
        while (!inPlay() && host.framesRun() < limit) host.run(1);
        return inPlay();
    }

    runtime::Context context;
    host::HeadlessHost host;
    std::unique_ptr<app::GameProgram> game;
};

// The level's proof replay from tests/levels when there is one (`note` says "proof-replay"), else
// Enter to play, the up arrow held and a hop every four seconds ("held-up-arrow").
inline host::Replay drivingReplay(const std::filesystem::path& sourceDir, int level,
                                  std::string& note) {
    const std::filesystem::path proof =
        sourceDir / "tests" / "levels" / ("level" + std::to_string(level) + ".replay");
    if (std::filesystem::exists(proof)) {
        auto loaded = host::loadReplay(proof.string());
        if (loaded.replay) {
            note = "proof-replay";
            return *loaded.replay;
        }
    }
    note = "held-up-arrow";
    host::Replay r;
    using K = host::ReplayEvent::Kind;
    r.events = {{6, K::Down, 13, 0, 0}, {7, K::Up, 13, 0, 0}, {10, K::Down, 38, 0, 0}};
    for (std::int64_t f = 130; f < 20000; f += 120) {
        r.events.push_back({f, K::Down, 32, 0, 0});
        r.events.push_back({f + 2, K::Up, 32, 0, 0});
    }
    return r;
}

}  // namespace rolvanes::bench

#pragma once

// A whole game on its own runtime context, run the way `rolvanes --headless` runs it: the seed
// given to the random source, texts measured as cairo draws them (so they lay out as in a
// picture), and host services that throw if the game ever calls one. The soak and the benchmarks
// build their games with it, so each plays exactly what the executable plays.

#include <cstdint>
#include <memory>

#include "app/GameProgram.hpp"
#include "app/RunContext.hpp"
#include "game/Interface/IInterface.hpp"
#include "game/Main.hpp"
#include "host/headless/HeadlessHost.hpp"
#include "runtime/Context.hpp"

namespace rolvanes::app {

struct HeadlessGame {
    HeadlessGame(int level, std::uint64_t seed) : host((prepare(seed), context)) {
        ProgramSettings settings;
        settings.level = level;
        settings.seed = seed;
        game = std::make_unique<GameProgram>(context, settings);
    }

    // A level in play: no screen over the scene.
    bool inPlay() const {
        const game::IInterface* ui = game->main().interface();
        return ui && ui->ScreenOnTop().empty();
    }
    // Runs the loading frames and the start screen (at most `limit` frames); true once in play.
    bool runIntoPlay(std::int64_t limit = 120) {
        while (!inPlay() && host.framesRun() < limit) host.run(1);
        return inPlay();
    }

    runtime::Context context;
    host::HeadlessHost host;
    std::unique_ptr<GameProgram> game;

  private:
    void prepare(std::uint64_t seed) { prepareContext(context, seed, true); }
};

}  // namespace rolvanes::app

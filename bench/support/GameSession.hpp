#pragma once

// The benchmarks' game: a headless game as the executable runs it, driven by the level's proof
// replay when the tree has one (else the up arrow held with a hop every four seconds), so that
// each benchmark measures the same play.

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/HeadlessGame.hpp"
#include "host/Replay.hpp"

namespace rolvanes::bench {

using GameSession = app::HeadlessGame;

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

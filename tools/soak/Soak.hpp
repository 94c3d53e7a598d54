// The soak: the whole game played headless for a long time with random input, checked after every
// frame.
//
// The frames are shared out over twelve sessions, one per level (each a fresh game started on that
// level, as `--level N` starts it, on its own seed). A session first plays the level's proof
// replay (tests/levels) when there is one, so the level is passed (level 11: the game is won) and
// the summary, the next level, the winner screen and a new run all come up. Then a seeded random
// player presses and releases the five game keys (mostly driving right, so levels get passed and
// lost), clicks the buttons of whatever screen is up, clicks the status bar's pause button now and
// then and clicks anywhere once in a while. Lives are lost, games end and restart, levels change.
// After every frame: every particle of the world finite, the flow in one of its states, reached
// by a step the flow allows, with its waits inside their 3000 ms and the screen and the tank that
// the state calls for. The first session's input is recorded as it goes and played back in a fresh
// game at the end, which must reach the very same report.
//
// Memory: the resident size after the last frame must stay within `memorySlack` of the size after
// `memoryMark` frames (when the run is that long).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

namespace rolvanes::soak {

struct SoakSettings {
    std::int64_t frames = 200000;
    std::uint64_t seed = 1;
    std::int64_t memoryMark = 10000;
    double memorySlack = 0.10;
    std::ostream* progress = nullptr;  // one line per session, when set
};

struct SoakResult {
    std::string failure;  // "" when every check held
    std::int64_t frames = 0;
    long rssMarkKb = 0;  // after memoryMark frames (0 when the run was shorter)
    long rssEndKb = 0;
    nlohmann::json events = nlohmann::json::object();  // game events summed over the sessions
    nlohmann::json states = nlohmann::json::object();  // frames spent in each state of the flow

    bool ok() const { return failure.empty(); }
};

SoakResult runSoak(const SoakSettings& settings);

}  // namespace rolvanes::soak

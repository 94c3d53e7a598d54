// "The program": what the executable runs on the stage. The app makes the runtime context, the
// host and the input, then asks a ProgramFactory for the program, which builds its display list
// on the context's stage and wires its own listeners and timers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/Progress/CustomLevel.hpp"

typedef struct _cairo cairo_t;

namespace runtime {
class PlayerProgress;
class Context;
}  // namespace runtime
namespace rolvanes::render {
struct Viewport;
}
namespace rolvanes::game {
struct LevelDefinition;

}

namespace rolvanes::app {

struct ProgramSettings {
    std::optional<int> level;  // practice start level (0..11), if asked for
    std::uint64_t seed = 0;    // already given to the context's random source
    // The player's progress; none in headless runs and replays (see App.cpp).
    std::shared_ptr<runtime::PlayerProgress> progress;
    // The level from --level-file, played in the place of the built-in level of its theme.
    std::shared_ptr<const game::LevelDefinition> customLevel;
    // The level select's Custom page (with a progress only): the levels folder's files.
    std::vector<game::CustomLevel> customLevels;
    int customLeftOut = 0;  // files beyond the page's tiles
};

class Program {
  public:
    virtual ~Program() = default;
    // The end state for --report, without "frames" (the app adds it). Keys the program cannot
    // answer are null.
    virtual nlohmann::json report() const = 0;

    // Paints the physics outlines over a picture of the stage drawn through `viewport`, for the
    // host's outline view. Must not change anything the run reads. A program without physics
    // paints nothing.
    virtual void paintOutlines(cairo_t*, const render::Viewport&) {}

    // The name of the state the game's flow is in ("Playing", "StartScreen", "Paused" …), read
    // by the window for what the player's going away does; "" where there is no such flow.
    virtual std::string flowState() const { return {}; }

    // A watched level file changed (call between frames). With a level, it becomes the custom
    // level and a practice run on it starts at its start; with errors instead, they are shown
    // over the picture and the level that runs goes on. A program without levels ignores both.
    virtual void levelChanged(std::shared_ptr<const game::LevelDefinition> /*level*/,
                              const std::vector<std::string>& /*errors*/) {}
};

// Called once, with the context current and its stage empty; the program lives until the run
// ends and is destroyed before the context.
using ProgramFactory =
    std::function<std::unique_ptr<Program>(runtime::Context& context, const ProgramSettings&)>;

}  // namespace rolvanes::app

// What the soak asks of the game after every frame. Each check returns "" when all is well, or a
// one-line description of the first thing wrong, for the failure message.
#pragma once

#include <optional>
#include <string>

#include "game/Main.hpp"

namespace keltoengine {
class KeltoObject;
}
namespace rolvanes::app {
class GameProgram;
}

namespace rolvanes::soak {

// Every particle of the assembly and of its child assemblies (circles and wheels with their
// rims, guides, polygons): position, previous position and velocity all finite.
std::string checkFinite(const keltoengine::KeltoObject& world);

// The run's counters are in their ranges: the level number is a level, the clock is not below
// zero, lives, health and stars are in theirs, and the tank's position is finite. (Which screen
// may be on top is FlowChecker's to say.)
std::string checkCounters(const app::GameProgram& game);

// Whether the flow can go from one state to the other within one frame: a frame delivers its
// input first (screen buttons, pause), then its due timers (the waits, the level clock), then its
// per-frame work (the tank's checks and the pickups); each phase may take any number of the
// steps it allows, except that timers take none once the input has moved the flow (what input
// starts, starts afresh). Staying in a state is always allowed.
bool flowAllows(game::Main::FlowState from, game::Main::FlowState to);

// Follows one game frame by frame through Main's own view of its flow: the state is one of the
// flow's states, it moved from the last frame's state as the flow allows, each 3000 ms wait
// counts down by one frame per frame and never lasts longer, and the state agrees with the
// screen on top and with the tank being on the display.
class FlowChecker {
  public:
    struct Seen {
        game::Main::FlowView view;
        std::string screen;  // symbol of the screen on top, "" for none
        bool tankShown = false;
    };
    static Seen look(const app::GameProgram& game);

    std::string check(const Seen& now);
    std::string check(const app::GameProgram& game) { return check(look(game)); }

  private:
    std::optional<Seen> last_;
};

}  // namespace rolvanes::soak

// What the soak asks of the game after every frame. Each check returns "" when all is well, or a
// one-line description of the first thing wrong, for the failure message.
#pragma once

#include <string>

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

// The game is in one of its flow's states, as far as the public interface shows it: the screen on
// top is one of the five screens or none (play), the level number is a level, lives and health
// are in their ranges and the tank's position is finite.
std::string checkFlow(const app::GameProgram& game);

}  // namespace rolvanes::soak

// The art of Rolvanes: every library symbol the game makes by name — the tank, the props, the
// scene and its backdrop, the screens and the status bar, the decorations, the branding clips —
// drawn as vector art in code, and every sound, synthesized in code.
//
// Style: one palette (Palette.hpp), dark outlines of 2 units around every solid shape, light from
// the top left shown by gradients, text in DejaVu Sans. Sizes are stage units; every piece that
// physics moves is drawn around its own origin, where its particle sits.
//
// Drawings and clip definitions are immutable and shared between all instances.
#pragma once

namespace runtime {
class Library;
}
namespace rolvanes::game {
struct LevelData;
}

namespace rolvanes::art {

// Registers every symbol and sound in `library`. The sounds and the levels' scenery are made
// once per process (about 55 ms the first time, on several threads) and shared, so calling this
// for every new context is cheap.
void registerAll(runtime::Library& library);

// Replaces the scenery of level `theme` (0 to 11) in `library` with one drawn, in that level's
// palette and decorations, from the ground of `data` (a level from a file). Made anew on every
// call: a custom level is drawn once per load. `data` is only read during the call.
void registerLevelScenery(runtime::Library& library, int theme, const game::LevelData& data);

}  // namespace rolvanes::art

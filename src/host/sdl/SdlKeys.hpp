// Desktop keys as the runtime's key codes.
//
// The arrows, space and Enter keep the codes the game listens for; Escape is the host's Back key
// and the Menu (application) key its Menu key. Letters and digits use their upper-case ASCII
// codes, as the runtime's key codes do, so a debugging listener sees familiar numbers.
#pragma once

#include <SDL.h>

namespace rolvanes::host {

// The runtime key code of a desktop key, or -1 for a key the game has no code for.
int runtimeKeyCode(SDL_Keycode key);

}  // namespace rolvanes::host

// The window's icon: the game's tank, drawn with cairo at start-up (no image files to ship).
#pragma once

#include <SDL.h>

namespace rolvanes::host {

void setWindowIcon(SDL_Window* window);

}  // namespace rolvanes::host

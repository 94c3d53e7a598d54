// Which game key each desktop key presses.
//
// The table starts as runtimeKeyCode's mapping (arrows, space, Enter, Escape as Back, Menu,
// letters and digits); a binding replaces a key's entry, and -1 takes the key away from the game.
// The host's own keys (F2, F3, F11, Alt+Enter) are not in the table: they never reach the game.
#pragma once

#include <SDL.h>

#include <unordered_map>

#include "host/sdl/SdlKeys.hpp"

namespace rolvanes::host {

class KeyBindings {
  public:
    // The game key code the desktop key presses, or -1 for none.
    int codeFor(SDL_Keycode key) const {
        if (auto it = bound_.find(key); it != bound_.end()) return it->second;
        return runtimeKeyCode(key);
    }
    void bind(SDL_Keycode key, int code) { bound_[key] = code; }
    void reset() { bound_.clear(); }

  private:
    std::unordered_map<SDL_Keycode, int> bound_;
};

}  // namespace rolvanes::host

// Which game key each desktop key and gamepad button presses.
//
// The key table starts as runtimeKeyCode's mapping (arrows, space, Enter, Escape as Back, Menu,
// letters and digits); a binding replaces a key's entry, and -1 takes the key away from the game.
// The host's own keys (F2, F3, F11, Alt+Enter) are not in the table: they never reach the game.
//
// The player's bindings (Settings) are laid over that: an action's default keys that the player
// no longer uses go quiet, the keys they chose press the action's game key, and each action has
// one gamepad button. Whatever the bindings, the game only ever sees its own key codes, so a
// replay plays the same under any of them.
#pragma once

#include <SDL.h>

#include <string>
#include <unordered_map>

#include "host/Settings.hpp"
#include "host/sdl/SdlKeys.hpp"

namespace rolvanes::host {

class KeyBindings {
  public:
    KeyBindings() { apply(Settings::defaultBindings()); }

    // The game key code the desktop key presses, or -1 for none.
    int codeFor(SDL_Keycode key) const {
        if (auto it = bound_.find(key); it != bound_.end()) return it->second;
        return runtimeKeyCode(key);
    }
    void bind(SDL_Keycode key, int code) { bound_[key] = code; }
    void reset() { bound_.clear(); }

    // Replaces every binding with the player's.
    void apply(const std::array<ActionBinding, kActions>& bindings);
    // The action a gamepad button stands for, or -1 (SDL_GameControllerButton values).
    int actionForButton(int button) const;

  private:
    std::unordered_map<SDL_Keycode, int> bound_;
    std::unordered_map<int, int> buttons_;  // button → action
};

// Why a key cannot be bound to `action` ("" when it can): the host's own keys and the keys the
// screens need are kept, and a key bound to another action is refused (naming that action).
std::string refuseKey(const std::array<ActionBinding, kActions>& bindings, Action action,
                      SDL_Keycode key, Uint16 mod);
// The same for a gamepad button.
std::string refuseButton(const std::array<ActionBinding, kActions>& bindings, Action action,
                         int button);

// SDL's names: whether a name is a key's, a button's (for the settings file).
NameChecks sdlNameChecks();

}  // namespace rolvanes::host

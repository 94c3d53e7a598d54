/*
 * Turns the names in the player's bindings into lookup tables and judges whether a new key or
 * button may be taken. The apply method rebuilds both tables from nothing; bound_ is an overlay,
 * so a key missing from it falls through codeFor to runtimeKeyCode, while an entry of -1 silences
 * the key. The refuse functions read the bindings they are given rather than these tables, so a
 * choice can be checked before it is applied.
 */
#include "host/sdl/KeyBindings.hpp"

namespace rolvanes::host {

namespace {

SDL_Keycode keyNamed(const std::string& name) {
    return name.empty() ? SDLK_UNKNOWN : SDL_GetKeyFromName(name.c_str());
}

}  // namespace

void KeyBindings::apply(const std::array<ActionBinding, kActions>& bindings) {
    bound_.clear();
    buttons_.clear();
    const auto defaults = Settings::defaultBindings();
    // Silence the default keys first, then let the chosen ones overwrite that. In the other order,
    // a default key the player gave to another action would end up at -1.
    for (const ActionBinding& d : defaults)
        for (const std::string& name : d.keys)
            if (SDL_Keycode k = keyNamed(name); k != SDLK_UNKNOWN) bound_[k] = -1;
    for (int a = 0; a < kActions; ++a) {
        const ActionBinding& b = bindings[static_cast<std::size_t>(a)];
        int code = actionKeyCode(static_cast<Action>(a));
        // Assignment overwrites, so where two actions name the same key the later action wins; the
        // same goes for buttons_ below.
        for (const std::string& name : b.keys)
            if (SDL_Keycode k = keyNamed(name); k != SDLK_UNKNOWN) bound_[k] = code;
        SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(b.button.c_str());
        if (!b.button.empty() && button != SDL_CONTROLLER_BUTTON_INVALID) buttons_[button] = a;
    }
    // Where a default key is still its own action's, leave it to runtimeKeyCode (the Pause key
    // stays the game's Pause key, not P).
    for (int a = 0; a < kActions; ++a)
        for (const std::string& name : defaults[static_cast<std::size_t>(a)].keys) {
            SDL_Keycode k = keyNamed(name);
            auto it = bound_.find(k);
            if (it != bound_.end() && it->second == actionKeyCode(static_cast<Action>(a)))
                bound_.erase(it);
        }
}

int KeyBindings::actionForButton(int button) const {
    auto it = buttons_.find(button);
    return it == buttons_.end() ? -1 : it->second;
}

std::string refuseKey(const std::array<ActionBinding, kActions>& bindings, Action action,
                      SDL_Keycode key, Uint16 mod) {
    // With Alt, Enter belongs to the window; without it, to the screens. The Alt case is tested
    // first so that each gets its own message.
    bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    if (key == SDLK_F2 || key == SDLK_F3 || key == SDLK_F11 || (enter && (mod & KMOD_ALT)))
        return "That key is the window's own";
    if (enter) return "Enter is kept for the screens' buttons";
    if (key == SDLK_UNKNOWN) return "That key has no name";
    // Copied at once, since SDL may reuse the returned buffer on a later call.
    std::string name = SDL_GetKeyName(key);
    for (int a = 0; a < kActions; ++a) {
        if (static_cast<Action>(a) == action) continue;
        // Compares key codes rather than text, so two spellings that SDL resolves to one key still
        // clash.
        for (const std::string& k : bindings[static_cast<std::size_t>(a)].keys)
            if (!k.empty() && keyNamed(k) == key)
                return name + " is already " + actionLabel(static_cast<Action>(a));
    }
    return {};
}

std::string refuseButton(const std::array<ActionBinding, kActions>& bindings, Action action,
                         int button) {
    const char* name =
        SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
    if (!name) return "That button has no name";
    for (int a = 0; a < kActions; ++a)
        if (static_cast<Action>(a) != action &&
            bindings[static_cast<std::size_t>(a)].button == name)
            return std::string("That button is already ") + actionLabel(static_cast<Action>(a));
    return {};
}

NameChecks sdlNameChecks() {
    NameChecks checks;
    checks.isKey = [](const std::string& n) { return !n.empty() && keyNamed(n) != SDLK_UNKNOWN; };
    checks.isButton = [](const std::string& n) {
        return SDL_GameControllerGetButtonFromString(n.c_str()) != SDL_CONTROLLER_BUTTON_INVALID;
    };
    return checks;
}

}  // namespace rolvanes::host

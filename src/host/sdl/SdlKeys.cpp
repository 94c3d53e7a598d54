/*
 * Maps letters and digits by arithmetic and the other keys by a switch. Left and right Shift or
 * Control, and the two Enter keys, come out as one code, so a caller cannot tell them apart.
 */
#include "host/sdl/SdlKeys.hpp"

#include "runtime/Keyboard.hpp"

namespace rolvanes::host {

int runtimeKeyCode(SDL_Keycode key) {
    namespace K = runtime::Keyboard;
    // SDL's letter codes are lower-case ASCII and run without gaps, so SDLK_c gives 'A' + 2 = 67,
    // the code of 'C'.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    switch (key) {
        case SDLK_LEFT:
            return K::LEFT;
        case SDLK_UP:
            return K::UP;
        case SDLK_RIGHT:
            return K::RIGHT;
        case SDLK_DOWN:
            return K::DOWN;
        case SDLK_SPACE:
            return K::SPACE;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return K::ENTER;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return K::BACK;
        case SDLK_MENU:
        case SDLK_APPLICATION:
            return K::MENU;
        case SDLK_PAUSE:
            return K::PAUSE;
        case SDLK_BACKSPACE:
            return K::BACKSPACE;
        case SDLK_TAB:
            return K::TAB;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return K::SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return K::CONTROL;
        default:
            return -1;
    }
}

}  // namespace rolvanes::host

// Who the window says it is. The desktop matches a running window to its menu entry and icon by
// this id: the installed desktop file, metainfo and icons are all named after it (the build reads
// it from this line, so there is one place to change it).
#pragma once

#include <SDL.h>

namespace rolvanes::host {

inline constexpr char kAppId[] = "io.github.rolvanes.rolvanes";

// Call before the window is made. SDL 2 takes the X11 window class and the Wayland app id from
// the environment only (its hints are not read for them); a value the player set stays.
inline void announceAppIdentity() {
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", kAppId, 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", kAppId, 0);
    // The name SDL gives the desktop where it names the program (screensaver inhibition, and the
    // sound server's list when set before the audio opens).
    SDL_SetHint(SDL_HINT_APP_NAME, "Rolvanes");
}

}  // namespace rolvanes::host

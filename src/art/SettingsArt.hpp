// The settings screen (HostSettingsScreen) and the "Settings" button the host shows over the
// start screen and the pause screen (HostSettingsButton), in the look of the game's screens.
//
// The host fills the screen in by name: musicFill / effectsFill (a bar the width of the whole
// slider, scaled along x to the volume), musicTxt, effectsTxt, fullscreenTxt, aspectTxt, padTxt,
// focusTxt; per action i of seven keyA_i, keyB_i and button_i; messageTxt; and ring_N, the focus
// highlight of control N (hidden but for the focused one), in the host's order of controls.
// Positions match the host's hit boxes (host/sdl/SettingsScreen.cpp).
#pragma once

namespace runtime {
class Library;
}

namespace rolvanes::art {

void registerSettingsScreen(runtime::Library& library);

}  // namespace rolvanes::art

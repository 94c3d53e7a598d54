// The desktop host's own dialogs, drawn like the game's screens: the "Quit?" confirmation
// (HostQuitDialog) and the high-score table (HostScoresTable), each for the whole 640 × 480 stage
// over a dimmed game.
//
// The host fills them in by name: yesRing / noRing (the keyboard's choice, shown or hidden),
// emptyTxt, and per row i of ten placeI, scoreI, dateI and markI (the bar behind the marked row,
// hidden until shown). Button positions match the host's hit boxes.
#pragma once

namespace runtime {
class Library;
}

namespace rolvanes::art {

void registerHostPanels(runtime::Library& library);

}  // namespace rolvanes::art

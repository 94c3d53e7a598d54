// The game's event vocabulary: every named event that the tank, the scene display and the
// interface dispatch, and that Main listens to. An event carries only its name; listeners read
// whatever else they need from the objects themselves.
//
// Who dispatches what:
//   tank:          dead, dropCliff, overpass, winner, startup, maring
//   scene display: getStar, getBomb, getJerrican
//   interface:     timeOut, pause, cancelPause, soundOff, soundOn and the screen buttons
// The interface's events go out on the current run's Interface, whichever screen sends them.
#pragma once

#include <array>
#include <string_view>

namespace rolvanes::game::GameEvent {

// Tank.
inline constexpr char dead[] = "dead";            // health fell to 0 or below (once per life)
inline constexpr char dropCliff[] = "dropCliff";  // the body fell below the level (once per life)
inline constexpr char overpass[] = "overpass";    // the body passed the level's right end
inline constexpr char winner[] = "winner";        // same moment as overpass, last level only, first
inline constexpr char startup[] = "startup";      // first drive command after each Create
inline constexpr char maring[] = "maring";        // upside-down contact took health; nobody listens

// Scene display: the tank body touched a prop.
inline constexpr char getStar[] = "getStar";
inline constexpr char getBomb[] = "getBomb";
inline constexpr char getJerrican[] = "getJerrican";

// Interface: the level clock and the status bar's buttons.
inline constexpr char timeOut[] = "timeOut";
inline constexpr char pause[] = "pause";
inline constexpr char cancelPause[] = "cancelPause";
inline constexpr char soundOff[] = "soundOff";
inline constexpr char soundOn[] = "soundOn";

// Interface: the screens' buttons.
inline constexpr char startInterface_play[] = "startInterface_play";
inline constexpr char startInterface_help[] = "startInterface_help";
inline constexpr char helpInterface_play[] = "helpInterface_play";
inline constexpr char balanceInterface_play[] = "balanceInterface_play";
inline constexpr char gameOverInterface_menu[] = "gameOverInterface_menu";
inline constexpr char startInterface_menu[] = "startInterface_menu";  // the winner screen's replay
// The start screen's "Levels" button (offered only where the player's progress is kept).
inline constexpr char startInterface_levels[] = "startInterface_levels";

// Who dispatches an event.
enum class Source { Tank, SceneDisplay, Interface };

struct Dispatched {
    std::string_view name;
    Source source;
};

// Every event above that a run's tank, scene display or interface dispatches, with its source:
// the one list that the report's event counts are made from.
inline constexpr std::array<Dispatched, 20> kDispatched = {{
    {dead, Source::Tank},
    {dropCliff, Source::Tank},
    {overpass, Source::Tank},
    {winner, Source::Tank},
    {startup, Source::Tank},
    {maring, Source::Tank},
    {getStar, Source::SceneDisplay},
    {getBomb, Source::SceneDisplay},
    {getJerrican, Source::SceneDisplay},
    {timeOut, Source::Interface},
    {pause, Source::Interface},
    {cancelPause, Source::Interface},
    {soundOff, Source::Interface},
    {soundOn, Source::Interface},
    {startInterface_play, Source::Interface},
    {startInterface_help, Source::Interface},
    {helpInterface_play, Source::Interface},
    {balanceInterface_play, Source::Interface},
    {gameOverInterface_menu, Source::Interface},
    {startInterface_menu, Source::Interface},
}};

// The key service's own events, heard only by the tank.
inline constexpr char KeyDown[] = "KeyDown";
inline constexpr char KeyUp[] = "KeyUp";
inline constexpr char SingleKeyDown[] = "SingleKeyDown";

}  // namespace rolvanes::game::GameEvent

// The user interface as the other subsystems see it: the five screens, the status bar and its
// level clock. It is the event source of every screen and status-bar event: "timeOut", "pause",
// "cancelPause", "soundOff", "soundOn" and the screen buttons (see GameEvents.hpp).
//
// Units: TimeNumber in whole seconds elapsed in the current level.
//
// Ownership: Main owns the one interface of a run. Its level clock and every listener it placed on
// longer-lived objects must end when it is destroyed, so that a discarded run leaves nothing
// running.
#pragma once

#include <string>

#include "runtime/EventDispatcher.hpp"

namespace rolvanes::game {

class IGameBase;
class ITank;

class IInterface : public runtime::EventDispatcher {
  public:
    ~IInterface() override = default;

    // Called once right after construction; keeps both for the run.
    virtual void Initialize(IGameBase& gameBase, ITank& tank) = 0;

    virtual void CreateStartInterface() = 0;
    virtual void RemoveStartInterface() = 0;
    virtual void CreateHelpInterface() = 0;
    virtual void RemoveHelpInterface() = 0;
    virtual void CreateBalanceInterface() = 0;  // the level summary
    virtual void RemoveBalanceInterface() = 0;
    virtual void CreateGameOverInterface() = 0;
    virtual void RemoveGameOverInterface() = 0;
    virtual void CreateWinnerInterface() = 0;
    virtual void RemoveWinnerInterface() = 0;

    // What the screens of this run offer beyond the plain game: a practice run's game-over and
    // winner screens have no "Submit score" button; the start screen offers the level select
    // only where the player's progress is kept. Both are offered until this is called.
    virtual void Offers(bool submitScore, bool levelSelect) {
        (void)submitScore;
        (void)levelSelect;
    }

    // Creates the status bar and starts the level clock.
    virtual void CreateStateBar() = 0;
    // Restarts the level clock at its full 120 seconds; the elapsed seconds are kept.
    virtual void Reset() = 0;
    // Stop / resume the level clock, keeping the ticks already counted.
    virtual void Pause() = 0;
    virtual void CancelPause() = 0;

    // Seconds elapsed in the current level, across lives; Reset does not clear them, Main sets 0 at
    // the start of each new level.
    virtual int TimeNumber() const = 0;
    virtual void TimeNumber(int value) = 0;

    // The symbol name of the screen on top ("StartInterface", ...), "" during play or before
    // Initialize.
    virtual std::string ScreenOnTop() const = 0;
};

}  // namespace rolvanes::game

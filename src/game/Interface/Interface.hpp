// The user interface of one run: the five screens (start, help, level summary, game over,
// winner), the status bar with the level clock, and the event source on which all of them report.
//
// Every screen and status-bar event ("startInterface_play", "timeOut", "pause", ...) goes out on
// Interface::instance(), the most recently constructed interface, which is the current run's:
// Main listens on the interface of the run it is playing, whichever object sends.
//
// Ownership: Main owns the interface. The interface owns its GameInterface (the screens) and its
// StateBar. The world frame and the tank are plain references for the run; they are published to
// GameInterface and StateBar through the class-wide slots below. Destroying the interface stops
// the level clock, takes the screens and the bar off the display and drops every listener they
// placed on longer-lived objects, so a discarded run leaves nothing running.
#pragma once

#include <memory>
#include <string>

#include "game/Interface/IInterface.hpp"

namespace rolvanes::game {

class GameInterface;
class StateBar;

class Interface final : public IInterface {
  public:
    // Becomes instance(). The interface it replaces is retired: its clock stops for good and it no
    // longer answers Enter, even while its owner still holds it.
    Interface();
    ~Interface() override;
    Interface(const Interface&) = delete;
    Interface& operator=(const Interface&) = delete;

    // The most recently constructed interface still alive, or null.
    static Interface* instance();
    // The world frame and tank of the most recent Initialize; null before it.
    static IGameBase* gameBaseObj();
    static ITank* tankObj();

    // Publishes both in the class-wide slots and creates the GameInterface. Needs a current
    // runtime context whose library has the screen symbols.
    void Initialize(IGameBase& gameBase, ITank& tank) override;

    void CreateStartInterface() override;
    void RemoveStartInterface() override;
    void CreateHelpInterface() override;
    void RemoveHelpInterface() override;
    void CreateBalanceInterface() override;
    void RemoveBalanceInterface() override;
    void CreateGameOverInterface() override;
    void RemoveGameOverInterface() override;
    void CreateWinnerInterface() override;
    void RemoveWinnerInterface() override;
    void Offers(bool submitScore, bool levelSelect) override;

    // Shows the status bar and starts its clock. Called a second time it replaces the bar with a
    // fresh one (full clock, both buttons on frame 1); the elapsed seconds go on.
    void CreateStateBar() override;
    // These four act on the status bar; before CreateStateBar there is no clock, so they do
    // nothing and TimeNumber() is 0.
    void Reset() override;
    void Pause() override;
    void CancelPause() override;
    int TimeNumber() const override;
    void TimeNumber(int value) override;

    std::string ScreenOnTop() const override;

    // For tests and tools: the parts, null until made.
    GameInterface* gameInterface() const { return gameInterfaceObj.get(); }
    StateBar* stateBar() const { return stateBarObj.get(); }

  private:
    GameInterface& screens();
    // A newer interface has taken over: stop the clock and the Enter key, keep the rest.
    void retire();

    std::unique_ptr<GameInterface> gameInterfaceObj;
    std::shared_ptr<StateBar> stateBarObj;
};

}  // namespace rolvanes::game

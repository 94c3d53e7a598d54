// The five screens of a run: start, help, level summary (BalanceInterface), game over and winner.
//
// Each screen is the library symbol of the same name. It is made the first time it is shown and
// kept for the rest of the run: showing it again puts the same object on top and rewrites its
// texts. Its buttons get the hand cursor and report on Interface::instance() (see GameEvents.hpp);
// removing a screen takes it off the display and stops listening to its buttons.
//
// Desktop players expect Enter to press a screen's main button (play, start, return, replay), so
// while a screen is shown, Enter acts as a click on the main button of the topmost one.
//
// The leaderboard: the start screen's high-score button shows the host's leaderboard; the submit
// buttons of the game-over and winner screens commit the overall score to it and show it, once
// per showing of the screen (a game's score is one entry; further clicks only show the table,
// unless the host refused the commit). Host calls are guarded: without a host only the debug
// messages are written and play goes on.
//
// Ownership: Interface owns the GameInterface; the world frame and the tank are the plain
// references of Interface's class-wide slots, copied at construction. Destruction takes the
// screens off the display and drops the stage's Enter listener.
#pragma once

#include <memory>
#include <string>

#include "runtime/Event.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Sprite.hpp"

namespace rolvanes::game {

class IGameBase;
class ITank;

class GameInterface {
  public:
    // Throws std::logic_error before Interface::Initialize has filled the class-wide slots.
    GameInterface();
    ~GameInterface();
    GameInterface(const GameInterface&) = delete;
    GameInterface& operator=(const GameInterface&) = delete;

    // Enter no longer presses anything (a newer run has taken over). Also done on destruction.
    void stopKeys();

    void createStartInterface();
    void removeStartInterface();
    void createHelpInterface();
    void removeHelpInterface();
    // Also asks the host, guarded, to hide the virtual keyboard and show a half-screen advert.
    void createBalanceInterface();
    void removeBalanceInterface();
    void createGameOverInterface();
    void removeGameOverInterface();
    void createWinnerInterface();
    void removeWinnerInterface();
    // See IInterface::Offers; applies to the screens made from now on.
    void offers(bool submitScore, bool levelSelect);

    // The symbol name of the topmost screen shown ("StartInterface", ...), or "" during play.
    std::string screenOnTop() const;

    // The screens' layer, and each screen once it has been shown (null before).
    std::shared_ptr<runtime::Sprite> container;
    std::shared_ptr<runtime::MovieClip> startInterface;
    std::shared_ptr<runtime::MovieClip> helpInterface;
    std::shared_ptr<runtime::MovieClip> winnerInterface;
    std::shared_ptr<runtime::MovieClip> gameOverInterface;
    std::shared_ptr<runtime::MovieClip> balanceInterface;

  private:
    using Handler = void (GameInterface::*)();

    // Makes the screen on first use, puts it on top of the container.
    void show(std::shared_ptr<runtime::MovieClip>& screen, const char* symbol);
    void hide(const std::shared_ptr<runtime::MovieClip>& screen);
    void listen(const runtime::MovieClip& screen, const char* button, Handler handler);
    void unlisten(const runtime::MovieClip& screen, const char* button, Handler handler);
    void setText(const runtime::MovieClip& screen, const char* field, const std::string& text);
    // The topmost shown screen's main button handler, or null when no screen is shown.
    Handler mainButtonOfTopScreen() const;

    void startInterface_playHandle();
    void startInterface_helpHandle();
    void startInterface_highHandle();
    void startInterface_levelsHandle();
    // A button that only some runs offer: shown and heard when offered, hidden otherwise.
    void offer(const runtime::MovieClip& screen, const char* button, bool offered, Handler handler);
    void helpInterface_playHandle();
    void balanceInterface_startHandle();
    void gameOverInterface_returnHandle();
    void winnerInterface_replayHandle();
    void submitHandle();
    void onStageKeyDown(runtime::KeyboardEvent& event);

    IGameBase* gameBaseObj = nullptr;
    ITank* tankObj = nullptr;
    // The score of the game-over or winner screen now shown is in the leaderboard.
    bool scoreSubmitted = false;
    bool offerSubmit = true;
    bool offerLevels = true;
    std::weak_ptr<runtime::DisplayObject> stage;
};

}  // namespace rolvanes::game

// Main's flow within a run: play, lives, the waits, levels, game over, the winner, and the game
// events that move it on.
#include <exception>

#include "game/GameEvents.hpp"
#include "game/Main.hpp"
#include "game/MyInterface.hpp"
#include "game/Progress/RunProgress.hpp"
#include "game/SceneModel/LevelDefinition.hpp"
#include "game/SoundManager.hpp"
#include "runtime/Context.hpp"
#include "runtime/Trace.hpp"

namespace rolvanes::game {

namespace ev = GameEvent;

void Main::createGame() {
    SoundManager::StopLoopStartSound();
    if (SoundManager::GameSoundOnOff) SoundManager::LoopGameSound();
    placeTankAtStart();
    gameBaseObj->Focus(tankObj->BodyClip());
    levelBuilding();
    sceneModelObj->Create();
    sceneDisplayObj->Create();
    interfaceObj->CreateStateBar();

    ITank& tank = *tankObj;
    tank.addEventListener(ev::dead, this, &Main::marHandle);
    tank.addEventListener(ev::dropCliff, this, &Main::dropCliffHandle);
    tank.addEventListener(ev::overpass, this, &Main::overpassHandle);
    tank.addEventListener(ev::winner, this, &Main::winnerHandle);
    tank.addEventListener(ev::startup, this, &Main::startupHandle);
    IInterface& ui = *interfaceObj;
    ui.addEventListener(ev::timeOut, this, &Main::timeOutHandle);
    ui.addEventListener(ev::pause, this, &Main::pauseHandle);
    ui.addEventListener(ev::cancelPause, this, &Main::cancelPauseHandle);
    ui.addEventListener(ev::soundOff, this, &Main::soundOffHandle);
    ui.addEventListener(ev::soundOn, this, &Main::soundOnHandle);
    ISceneDisplay& scene = *sceneDisplayObj;
    scene.addEventListener(ev::getStar, this, &Main::getStarHandle);
    scene.addEventListener(ev::getBomb, this, &Main::getBombHandle);
    scene.addEventListener(ev::getJerrican, this, &Main::getJerricanHandle);
    levelStarted();
}

void Main::placeTankAtStart() {
    const LevelDefinition* custom = customLevelFor(gameBaseObj->PassNumber());
    if (custom)
        tankObj->Create(custom->start.x, custom->start.y);
    else
        tankObj->Create(TANK_X, TANK_Y);
}

void Main::placeNewTank() {
    placeTankAtStart();
    paused = false;  // a new tank is not frozen, whatever the pause button shows
    if (runProgress) runProgress->paused(false);
    gameBaseObj->MoveGameSceneTo(0, 0);
    gameBaseObj->Focus(tankObj->BodyClip());
}

void Main::next() {
    if (tankObj->LifeNumber() <= 0) {
        gameOverDispose();
        return;
    }
    tankObj->LifeNumber(tankObj->LifeNumber() - 1);
    tankObj->Destroy();
    placeNewTank();
    // The level's physics stays as it is; its stars and seconds go on counting.
    sceneDisplayObj->Update();
    interfaceObj->Reset();
}

void Main::addLevelScore() {
    const double levelScore =
        tankObj->StarNumber() * 100.0 - static_cast<double>(interfaceObj->TimeNumber()) * 10.0;
    gameBaseObj->OverAllScore(gameBaseObj->OverAllScore() + static_cast<int>(levelScore));
}

void Main::gameOverDispose() {
    gameIsOver = true;
    levelEnded();
    SoundManager::StopLoopGameSound();
    SoundManager::PlayGameOverSound();
    interfaceObj->Pause();
    // The last tank stays where it is, but one that ran out of time is still whole: it must not
    // be driven about behind the game-over screen.
    tankObj->DestroyEvent();
    addLevelScore();
    interfaceObj->CreateGameOverInterface();
    show(Screen::GameOver);
}

void Main::startWait(runtime::Timer& wait, std::int64_t& startedAt) {
    wait.reset();
    wait.start();
    startedAt = context->ticks();
}

void Main::marDispose() {
    tankObj->Mar();
    SoundManager::PlayTankBrokenSound();
    SoundManager::PlayPatchSound();
    // A loss already waiting (a fall that ends in pieces) costs no second life, and a tank that
    // goes to pieces behind a passed level's summary costs none.
    if (!lifeWait.running() && !levelIsPassed) {
        lifeWaitAfterFall = false;
        startWait(lifeWait, lifeWaitFrom);
    }
}

void Main::dropCliffDispose() {
    if (!lifeWait.running() && !levelIsPassed) {
        lifeWaitAfterFall = true;
        startWait(lifeWait, lifeWaitFrom);
    }
}

void Main::lifeWaitDone() {
    lifeWait.reset();
    next();
}

void Main::overpassDispose() {
    levelIsPassed = true;
    // A tank that drops off the level's end, or breaks on it, in the frame that passes it has
    // reached the end: the level is won and the loss costs nothing. Left waiting, the loss would
    // place a new tank behind the summary, or end the game under it.
    lifeWait.reset();
    interfaceObj->Pause();
    levelEnded();
    startWait(levelEndWait, levelEndWaitFrom);
}

void Main::levelEndWaitDone() {
    levelPassed();
    addLevelScore();
    interfaceObj->CreateBalanceInterface();
    show(Screen::Balance);
    levelEndWait.reset();
}

void Main::winnerDispose() {
    SoundManager::StopLoopGameSound();
    SoundManager::PlayWinnerSound();
    IInterface& ui = *interfaceObj;
    ui.removeEventListener(ev::startInterface_play, this, &Main::startInterface_playHandle);
    ui.removeEventListener(ev::startInterface_help, this, &Main::startInterface_helpHandle);
    ui.removeEventListener(ev::helpInterface_play, this, &Main::helpInterface_playHandle);
    ui.removeEventListener(ev::gameOverInterface_menu, this, &Main::gameOverInterface_menuHandle);
    ui.removeEventListener(ev::balanceInterface_play, this, &Main::balanceInterface_playHandle);
    ui.removeEventListener(ev::timeOut, this, &Main::timeOutHandle);
    ITank& tank = *tankObj;
    tank.removeEventListener(ev::dead, this, &Main::marHandle);
    tank.removeEventListener(ev::dropCliff, this, &Main::dropCliffHandle);
    tank.removeEventListener(ev::overpass, this, &Main::overpassHandle);
    tank.removeEventListener(ev::winner, this, &Main::winnerHandle);
    ISceneDisplay& scene = *sceneDisplayObj;
    scene.removeEventListener(ev::getStar, this, &Main::getStarHandle);
    scene.removeEventListener(ev::getBomb, this, &Main::getBombHandle);
    scene.removeEventListener(ev::getJerrican, this, &Main::getJerricanHandle);
    // As at any level's end, a loss in the same frame costs nothing: left waiting, it would
    // count the last level's score twice with a game over before the winner screen.
    lifeWait.reset();
    levelEnded();
    // The clock runs on: the seconds of this wait count into the last level's score.
    startWait(winnerWait, winnerWaitFrom);
}

void Main::winnerWaitDone() {
    winnerWait.reset();
    levelPassed();
    addLevelScore();
    interfaceObj->CreateWinnerInterface();
    show(Screen::Winner);
    tankObj->Destroy();
    sceneModelObj->Clear();
    sceneDisplayObj->Destroy();
}

// ---- game events

void Main::showKeyboardGuarded() {
    try {
        MyInterface::instance().showKeyBord();
    } catch (const std::exception&) {
        runtime::trace("showkey");
    }
}

void Main::startInterface_playHandle() {
    showKeyboardGuarded();
    interfaceObj->RemoveStartInterface();
    removed(Screen::Start);
    createGame();
}

void Main::startInterface_helpHandle() {
    interfaceObj->RemoveStartInterface();
    removed(Screen::Start);
    interfaceObj->CreateHelpInterface();
    show(Screen::Help);
}

void Main::helpInterface_playHandle() {
    showKeyboardGuarded();
    interfaceObj->RemoveHelpInterface();
    removed(Screen::Help);
    createGame();
}

void Main::balanceInterface_playHandle() {
    showKeyboardGuarded();
    levelIsPassed = false;
    interfaceObj->RemoveBalanceInterface();
    removed(Screen::Balance);
    interfaceObj->TimeNumber(0);
    tankObj->StarNumber(0);
    // A level from a file is a practice of that one level: Play goes round it again.
    if (!customLevelFor(gameBaseObj->PassNumber()))
        gameBaseObj->PassNumber(gameBaseObj->PassNumber() + 1);
    // At a level change the tank goes before the level is rebuilt and comes back after it.
    tankObj->Destroy();
    levelBuilding();
    sceneModelObj->Update();
    sceneDisplayObj->Update();
    interfaceObj->Reset();
    placeNewTank();
    levelStarted();
}

void Main::gameOverInterface_menuHandle() {
    try {
        MyInterface::instance().hidKeyBord();
        MyInterface::instance().showHalfAd();
    } catch (const std::exception&) {
        runtime::trace("hidekey show had");
    }
    showKeyboardGuarded();
    gameIsOver = false;
    levelIsPassed = false;
    interfaceObj->RemoveGameOverInterface();
    removed(Screen::GameOver);
    if (SoundManager::GameSoundOnOff) SoundManager::LoopGameSound();
    gameBaseObj->PassNumber(0);
    tankObj->LifeNumber(NEW_GAME_LIVES);
    tankObj->StarNumber(0);
    interfaceObj->TimeNumber(0);
    // After a game over the tank is back before the level is rebuilt.
    tankObj->Destroy();
    placeNewTank();
    levelBuilding();
    sceneModelObj->Update();
    sceneDisplayObj->Update();
    interfaceObj->Reset();
    levelStarted();
}

void Main::startInterface_menuHandle() {
    interfaceObj->RemoveWinnerInterface();
    removed(Screen::Winner);
    startGame();
}

void Main::getStarHandle() {
    SoundManager::PlayStarSound();
    tankObj->StarNumber(tankObj->StarNumber() + 1);
}

void Main::getBombHandle() {
    SoundManager::PlayBombSound();
    const int h = tankObj->Health() - BOMB_DAMAGE;
    tankObj->Health(h <= 0 ? 0 : h);
}

void Main::getJerricanHandle() {
    SoundManager::PlayJerricanSound();
    const int h = tankObj->Health() + JERRICAN_REPAIR;
    tankObj->Health(h >= 100 ? 100 : h);
}

void Main::startupHandle() {
    SoundManager::PlayStartupSound();
}

void Main::pauseHandle() {
    paused = true;
    if (runProgress) runProgress->paused(true);
    tankObj->Pause();
    interfaceObj->Pause();
}

void Main::cancelPauseHandle() {
    paused = false;
    if (runProgress) runProgress->paused(false);
    tankObj->CancelPause();
    interfaceObj->CancelPause();
}

void Main::soundOffHandle() {
    SoundManager::GameSoundOnOff = false;
    SoundManager::StopLoopGameSound();
}

void Main::soundOnHandle() {
    SoundManager::GameSoundOnOff = true;
    SoundManager::LoopGameSound();
}

void Main::marHandle() {
    if (!gameIsOver) marDispose();
}

void Main::dropCliffHandle() {
    if (!gameIsOver) dropCliffDispose();
}

void Main::timeOutHandle() {
    if (gameIsOver || levelIsPassed) return;
    // A time-out inside the wait after a loss is the same loss: one life, counted now.
    lifeWait.reset();
    next();
}

void Main::overpassHandle() {
    if (!gameIsOver) overpassDispose();
}

void Main::winnerHandle() {
    if (!gameIsOver) winnerDispose();
}

}  // namespace rolvanes::game

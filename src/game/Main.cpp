#include "game/Main.hpp"

#include <cmath>
#include <exception>

#include "game/GameEvents.hpp"
#include "game/MyInterface.hpp"
#include "game/SoundManager.hpp"
#include "runtime/ClipDef.hpp"
#include "runtime/Context.hpp"
#include "runtime/Event.hpp"
#include "runtime/Keyboard.hpp"
#include "runtime/Library.hpp"
#include "runtime/Stage.hpp"
#include "runtime/TextField.hpp"
#include "runtime/Trace.hpp"

namespace rolvanes::game {

namespace {

namespace ev = GameEvent;

// Frames 1 to 3 show the loading screen, frame 4 the game. The loading screen sits in one slot
// on all three so it is one object throughout, and leaves when the timeline reaches frame 4.
std::shared_ptr<const runtime::ClipDef> timeline() {
    runtime::ClipBuilder b("Main");
    b.frame();
    if (runtime::Library::current().hasClip("Loading"))
        b.place(runtime::Placement::symbol("Loading").named("loading"));
    b.repeatFrame().repeatFrame();
    b.frame();
    return b.build();
}

}  // namespace

std::shared_ptr<Main> Main::create(std::unique_ptr<RunFactory> factory, Options options) {
    auto main = std::make_shared<Main>(Token{}, std::move(factory), std::move(options));
    runtime::Context::current().stage()->addChild(main);
    return main;
}

Main::Main(Token, std::unique_ptr<RunFactory> runFactory, Options opts)
    : MovieClip(timeline()),
      factory(std::move(runFactory)),
      options(std::move(opts)),
      transform_main(runtime::SoundMixer::soundTransform()) {
    // First in the frame broadcast, so a retired run is gone before any of its own per-frame
    // handlers would run again.
    addEventListener(runtime::Event::ENTER_FRAME, this, &Main::releaseRetiredRun);
    lifeWait.addEventListener(runtime::TimerEvent::TIMER, this, &Main::lifeWaitDone);
    levelEndWait.addEventListener(runtime::TimerEvent::TIMER, this, &Main::levelEndWaitDone);
    winnerWait.addEventListener(runtime::TimerEvent::TIMER, this, &Main::winnerWaitDone);
    startUp();
    addFrameScript(2, [this] { showLoading(); });
    addFrameScript(3, [this] {
        if (percent == 100)
            gotoAndStop(4);
        else
            gotoAndPlay(2);
    });
    addFrameScript(4, [this] {
        stop();
        startGame();
    });
}

Main::~Main() {
    // The stage may be going down itself, taking Main with it; then there is nothing to unhook.
    if (const std::shared_ptr<runtime::Stage> stage = stageObject.lock()) {
        stage->removeEventListener(runtime::KeyboardEvent::KEY_DOWN, this, &Main::onStageKeyDown);
        stage->removeEventListener(runtime::Event::ACTIVATE, this, &Main::onPsound);
        stage->removeEventListener(runtime::Event::DEACTIVATE, this, &Main::onRsound);
        stage->removeEventListener(runtime::Event::DEACTIVATE, this, &Main::onDeactivateKeys);
    }
    discardRun();
    retired.reset();
}

void Main::startUp() {
    const std::shared_ptr<runtime::Stage>& stagePtr = runtime::Context::current().stage();
    stageObject = stagePtr;
    runtime::Stage& stage = *stagePtr;
    stage.align = runtime::StageAlign::Top;
    stage.displayState = runtime::StageDisplayState::FullScreen;
    stage.scaleMode = runtime::StageScaleMode::ExactFit;

    // One guard for the whole block: without the host, neither the Back and Menu keys nor the
    // activation volume are wired.
    try {
        MyInterface::instance().myStage(stage);
        MyInterface::instance().initAd();
        MyInterface::instance().setAdPos(MyInterface::RT);
        stage.addEventListener(runtime::KeyboardEvent::KEY_DOWN, this, &Main::onStageKeyDown);
        stage.addEventListener(runtime::Event::ACTIVATE, this, &Main::onPsound);
        stage.addEventListener(runtime::Event::DEACTIVATE, this, &Main::onRsound);
    } catch (const std::exception&) {
        runtime::trace("ad");
    }
    // Not a host service: a desktop window loses the focus with or without one.
    if (options.releaseKeys)
        stage.addEventListener(runtime::Event::DEACTIVATE, this, &Main::onDeactivateKeys);
}

void Main::showLoading() {
    const runtime::LoaderInfo& info = runtime::Context::current().loaderInfo();
    percent = info.bytesTotal > 0
                  ? static_cast<int>(std::floor(static_cast<double>(info.bytesLoaded) * 100.0 /
                                                static_cast<double>(info.bytesTotal)))
                  : 100;
    auto loading = getChild<runtime::DisplayObjectContainer>("loading");
    if (!loading) return;
    if (auto text = loading->getChild<runtime::TextField>("percentTxt"))
        text->text = std::to_string(percent) + "%";
    if (auto bar = loading->getChildByName("loadingBar")) bar->scaleX = percent / 100.0;
}

// ---- host keys and activation

void Main::onStageKeyDown(runtime::KeyboardEvent& event) {
    if (event.keyCode == runtime::Keyboard::BACK) {
        event.preventDefault();
        try {
            MyInterface::instance().exitAds();
        } catch (const std::exception&) {
        }
        runtime::trace("exitAds");
    } else if (event.keyCode == runtime::Keyboard::MENU) {
        event.preventDefault();
        try {
            MyInterface::instance().showHalfAd();
        } catch (const std::exception&) {
        }
    }
}

void Main::onPsound() {
    transform_main.volume = 1;
    runtime::SoundMixer::setSoundTransform(transform_main);
}

void Main::onRsound() {
    transform_main.volume = 0;
    runtime::SoundMixer::setSoundTransform(transform_main);
}

void Main::onDeactivateKeys() {
    options.releaseKeys();
}

// ---- runs

void Main::startGame() {
    discardRun();

    gameBaseObj = factory->newGameBase();
    sceneModelObj = factory->newSceneModel();
    tankObj = factory->newTank();
    sceneDisplayObj = factory->newSceneDisplay();
    interfaceObj = factory->newInterface();

    gameBaseObj->Initialize(*this);
    if (options.startLevel != 0) gameBaseObj->PassNumber(options.startLevel);
    sceneModelObj->Initialize(*gameBaseObj);
    tankObj->Initialize(*gameBaseObj, *sceneModelObj);
    sceneDisplayObj->Initialize(*gameBaseObj, *tankObj);
    interfaceObj->Initialize(*gameBaseObj, *tankObj);

    SoundManager::LoopStartSound();
    interfaceObj->CreateStartInterface();

    IInterface& ui = *interfaceObj;
    ui.addEventListener(ev::startInterface_play, this, &Main::startInterface_playHandle);
    ui.addEventListener(ev::startInterface_help, this, &Main::startInterface_helpHandle);
    ui.addEventListener(ev::helpInterface_play, this, &Main::helpInterface_playHandle);
    ui.addEventListener(ev::gameOverInterface_menu, this, &Main::gameOverInterface_menuHandle);
    ui.addEventListener(ev::balanceInterface_play, this, &Main::balanceInterface_playHandle);
    ui.addEventListener(ev::startInterface_menu, this, &Main::startInterface_menuHandle);
}

void Main::discardRun() {
    lifeWait.reset();
    levelEndWait.reset();
    winnerWait.reset();
    gameIsOver = false;
    levelIsPassed = false;
    if (!gameBaseObj) return;
    // Its listeners go with it; Main's own on it must not outlive it either.
    interfaceObj->removeAllEventListeners();
    sceneDisplayObj->removeAllEventListeners();
    tankObj->removeAllEventListeners();
    // The screen layers leave the display now; the objects themselves go at the next frame.
    auto run = std::make_unique<RetiredRun>();
    run->interfaceObj = std::move(interfaceObj);
    run->sceneDisplayObj = std::move(sceneDisplayObj);
    run->tankObj = std::move(tankObj);
    run->sceneModelObj = std::move(sceneModelObj);
    run->gameBaseObj = std::move(gameBaseObj);
    for (const auto* layer :
         {&run->gameBaseObj->BackgroundContainer(), &run->gameBaseObj->GameSceneObj(),
          &run->gameBaseObj->StateBarContainer(), &run->gameBaseObj->InterfaceContainer()})
        if (*layer) (*layer)->removeFromParent();
    releaseRetiredRun();
    retired = std::move(run);
}

void Main::releaseRetiredRun() {
    if (!retired) return;
    // Torn down in the reverse order of their making: nothing outlives what it refers to.
    std::unique_ptr<RetiredRun> run = std::move(retired);
    run->interfaceObj.reset();
    run->sceneDisplayObj.reset();
    run->tankObj.reset();
    run->sceneModelObj.reset();
    run->gameBaseObj.reset();
}

void Main::createGame() {
    SoundManager::StopLoopStartSound();
    if (SoundManager::GameSoundOnOff) SoundManager::LoopGameSound();
    tankObj->Create(TANK_X, TANK_Y);
    gameBaseObj->Focus(tankObj->BodyClip());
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
}

void Main::placeNewTank() {
    tankObj->Create(TANK_X, TANK_Y);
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
    SoundManager::StopLoopGameSound();
    SoundManager::PlayGameOverSound();
    interfaceObj->Pause();
    addLevelScore();
    interfaceObj->CreateGameOverInterface();
}

void Main::startWait(runtime::Timer& wait) {
    wait.reset();
    wait.start();
}

void Main::marDispose() {
    tankObj->Mar();
    SoundManager::PlayTankBrokenSound();
    SoundManager::PlayPatchSound();
    // A loss already waiting (a fall that ends in pieces) costs no second life.
    if (!lifeWait.running()) startWait(lifeWait);
}

void Main::dropCliffDispose() {
    if (!lifeWait.running()) startWait(lifeWait);
}

void Main::lifeWaitDone() {
    lifeWait.reset();
    next();
}

void Main::overpassDispose() {
    levelIsPassed = true;
    interfaceObj->Pause();
    startWait(levelEndWait);
}

void Main::levelEndWaitDone() {
    addLevelScore();
    interfaceObj->CreateBalanceInterface();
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
    // The clock runs on: the seconds of this wait count into the last level's score.
    startWait(winnerWait);
}

void Main::winnerWaitDone() {
    winnerWait.reset();
    addLevelScore();
    interfaceObj->CreateWinnerInterface();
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
    createGame();
}

void Main::startInterface_helpHandle() {
    interfaceObj->RemoveStartInterface();
    interfaceObj->CreateHelpInterface();
}

void Main::helpInterface_playHandle() {
    showKeyboardGuarded();
    interfaceObj->RemoveHelpInterface();
    createGame();
}

void Main::balanceInterface_playHandle() {
    showKeyboardGuarded();
    levelIsPassed = false;
    interfaceObj->RemoveBalanceInterface();
    interfaceObj->TimeNumber(0);
    tankObj->StarNumber(0);
    gameBaseObj->PassNumber(gameBaseObj->PassNumber() + 1);
    // At a level change the tank goes before the level is rebuilt and comes back after it.
    tankObj->Destroy();
    sceneModelObj->Update();
    sceneDisplayObj->Update();
    interfaceObj->Reset();
    placeNewTank();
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
    if (SoundManager::GameSoundOnOff) SoundManager::LoopGameSound();
    gameBaseObj->PassNumber(0);
    tankObj->LifeNumber(NEW_GAME_LIVES);
    tankObj->StarNumber(0);
    interfaceObj->TimeNumber(0);
    // After a game over the tank is back before the level is rebuilt.
    tankObj->Destroy();
    placeNewTank();
    sceneModelObj->Update();
    sceneDisplayObj->Update();
    interfaceObj->Reset();
}

void Main::startInterface_menuHandle() {
    interfaceObj->RemoveWinnerInterface();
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
    tankObj->Pause();
    interfaceObj->Pause();
}

void Main::cancelPauseHandle() {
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

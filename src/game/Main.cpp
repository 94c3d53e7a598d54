// Main as the document object: start-up, the loading frames, the host's keys and activation,
// and the building and discarding of runs.
#include "game/Main.hpp"

#include <cmath>
#include <exception>

#include "game/GameEvents.hpp"
#include "game/MyInterface.hpp"
#include "game/Progress/LevelSelect.hpp"
#include "game/Progress/RunProgress.hpp"
#include "game/Progress/WatchBest.hpp"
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
      context(&runtime::Context::current()),
      askedStartLevel(options.startLevel),
      askedPractice(options.practice),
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
    // On the level select, Back goes back to the start screen rather than asking to quit, and
    // while a best pass is watched it goes back to the level select.
    if (event.keyCode == runtime::Keyboard::BACK && levelSelect && levelSelect->isOpen()) {
        event.preventDefault();
        levelSelect->back();
        return;
    }
    if (event.keyCode == runtime::Keyboard::BACK && watching) {
        event.preventDefault();
        watchDone();
        return;
    }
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
    interfaceObj->Offers(!options.practice, options.progress != nullptr);
    if (options.progress)
        runProgress = std::make_unique<RunProgress>(*options.progress, *gameBaseObj, *tankObj);
    if (options.runStarted) options.runStarted(*this);

    SoundManager::LoopStartSound();
    interfaceObj->CreateStartInterface();
    show(Screen::Start);

    IInterface& ui = *interfaceObj;
    ui.addEventListener(ev::startInterface_play, this, &Main::startInterface_playHandle);
    ui.addEventListener(ev::startInterface_help, this, &Main::startInterface_helpHandle);
    ui.addEventListener(ev::helpInterface_play, this, &Main::helpInterface_playHandle);
    ui.addEventListener(ev::gameOverInterface_menu, this, &Main::gameOverInterface_menuHandle);
    ui.addEventListener(ev::balanceInterface_play, this, &Main::balanceInterface_playHandle);
    ui.addEventListener(ev::startInterface_menu, this, &Main::startInterface_menuHandle);
    ui.addEventListener(ev::startInterface_levels, this, &Main::startInterface_levelsHandle);
}

void Main::discardRun() {
    lifeWait.reset();
    levelEndWait.reset();
    winnerWait.reset();
    gameIsOver = false;
    levelIsPassed = false;
    shownScreen = Screen::None;
    paused = false;
    // Its ghost and recording go first: they read the run's objects.
    runProgress.reset();
    if (!gameBaseObj) return;
    // Its clock stops now: it runs on behind the winner screen, and the timers of the frame
    // that replaces the run come before the old objects are let go.
    interfaceObj->Pause();
    // Its listeners go with it; Main's own on it must not outlive it either.
    interfaceObj->removeAllEventListeners();
    sceneDisplayObj->removeAllEventListeners();
    tankObj->removeAllEventListeners();
    // The screen layers leave the display now; the objects themselves go at the next frame.
    auto run = std::make_unique<RetiredRun>();
    if (levelSelect) levelSelect->close();
    run->levelSelect = std::move(levelSelect);
    run->watching = std::move(watching);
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
    run->watching.reset();
    run->levelSelect.reset();
    run->interfaceObj.reset();
    run->sceneDisplayObj.reset();
    run->tankObj.reset();
    run->sceneModelObj.reset();
    run->gameBaseObj.reset();
}

}  // namespace rolvanes::game

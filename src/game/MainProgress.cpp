// Main and the player's progress: telling it of each level's start, end and pass, the level
// select with its practice runs, and watching a level's best pass. None of it exists in a run
// without the player's progress (headless runs, tests, replays), which plays as if it did not.
#include <optional>

#include "game/GameBase/IGameBase.hpp"
#include "game/Interface/IInterface.hpp"
#include "game/Main.hpp"
#include "game/Progress/LevelSelect.hpp"
#include "game/Progress/RunProgress.hpp"
#include "game/Progress/WatchBest.hpp"
#include "game/SceneDisplay/ISceneDisplay.hpp"
#include "game/SceneModel/ISceneModel.hpp"
#include "game/SoundManager.hpp"
#include "game/Tank/ITank.hpp"

namespace rolvanes::game {

void Main::levelBuilding() {
    if (runProgress) runProgress->levelBuilding();
}

void Main::levelStarted() {
    if (runProgress) runProgress->levelStarted();
}

void Main::levelEnded() {
    if (runProgress) runProgress->levelEnded(interfaceObj->TimeNumber());
}

void Main::levelPassed() {
    if (runProgress)
        runProgress->levelPassed(tankObj->StarNumber(),
                                 tankObj->StarNumber() * 100 - interfaceObj->TimeNumber() * 10);
}

void Main::startInterface_levelsHandle() {
    if (!options.progress) return;
    // The level select stands in for the start screen: as far as the flow goes, the game is
    // still on the start screen.
    const bool fromCustom = playingCustom;
    if (playingCustom) {
        leaveCustomLevel();
        // The run on the start screen is the custom level's; the screen opens over a new one.
        options.startLevel = askedStartLevel;
        options.practice = askedPractice;
        startGame();
    }
    interfaceObj->RemoveStartInterface();
    if (!levelSelect) {
        LevelSelect::Choices choices;
        choices.play = [this](int level) { playLevel(level); };
        choices.watch = [this](int level) { watchLevel(level); };
        choices.back = [this] { levelSelectBack(); };
        if (options.useLevel) choices.playCustom = [this](int index) { playCustomLevel(index); };
        levelSelect = std::make_unique<LevelSelect>(
            *options.progress, *gameBaseObj->InterfaceContainer(), gameBaseObj->StageObject(),
            choices, options.useLevel ? options.customLevels : std::vector<CustomLevel>{});
    }
    levelSelect->setCustomLeftOut(options.customLeftOut);
    if (fromCustom) levelSelect->showCustomPage(true);
    levelSelect->open();
}

void Main::playCustomLevel(int index) {
    if (index < 0 || index >= static_cast<int>(options.customLevels.size())) return;
    const CustomLevel& custom = options.customLevels[index];
    if (!custom.ok() || !options.useLevel) return;
    if (!playingCustom) builtInProgress = options.progress;
    playingCustom = true;
    options.progress = custom.progress;
    options.useLevel(custom.level);
    playLevel(custom.level->theme);
}

void Main::leaveCustomLevel() {
    if (!playingCustom) return;
    playingCustom = false;
    options.progress = builtInProgress;
    builtInProgress.reset();
    if (options.useLevel) options.useLevel(nullptr);
}

void Main::levelSelectBack() {
    if (options.startLevel == askedStartLevel && options.practice == askedPractice) {
        interfaceObj->CreateStartInterface();
        return;
    }
    // After a practice run or a watching, the start screen's Play is the run asked for again.
    options.startLevel = askedStartLevel;
    options.practice = askedPractice;
    startGame();
}

void Main::playLevel(int level) {
    options.startLevel = level;
    options.practice = true;
    startGame();
    startInterface_playHandle();
}

void Main::watchLevel(int level) {
    std::optional<runtime::PoseTrack> best = options.progress->ghost(level);
    if (!best || best->frames() == 0) {
        levelSelect->open();
        return;
    }
    options.startLevel = level;
    options.practice = true;
    startGame();
    // The level alone: no tank of the player's, no status bar, no clock.
    interfaceObj->RemoveStartInterface();
    removed(Screen::Start);
    SoundManager::StopLoopStartSound();
    sceneModelObj->Create();
    sceneDisplayObj->Create();
    watching = std::make_unique<WatchBest>(*gameBaseObj, std::move(*best), [this] { watchDone(); });
}

void Main::watchDone() {
    const int watched = gameBaseObj->PassNumber();
    startGame();
    startInterface_levelsHandle();
    // Back on the tile that was watched.
    if (levelSelect) levelSelect->select(watched);
}

}  // namespace rolvanes::game

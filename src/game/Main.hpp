// The application's document object and the game's flow: start-up, the loading frames, and the
// moves between screens, levels and lives. Main owns the five subsystem objects of the current
// run, acts on them through their contracts and learns what happens only from their game events
// (GameEvents.hpp). It keeps the lives, applies the level score and answers the host's Back and
// Menu keys and the application's activation.
//
// Timeline: frames 1 to 3 load (showing the library symbol "Loading" when there is one, with its
// `percentTxt` and `loadingBar` if present), frame 4 runs the game.
//
// Per frame (after the frame's input and timers): the runtime's frame broadcast reaches each
// dispatcher in the order it got its first ENTER_FRAME listener, and each runs its listeners in
// the order they were added, so the order of registration is the order of work. On a level in
// play that is (tests/app/frame_order_test.cpp pins it):
//   1. Main: releaseRetiredRun (a run discarded last frame goes before any of its handlers runs
//      again), then SceneModel::mainLoop (the physics step), which rides on Main;
//   2. the tank's clip: TankLook::Update (the drawn pieces placed from the particles; it only
//      writes display objects, so its place in the order changes nothing of the run);
//   3. the tank's body clip: Tank::tankCheck (health, falls, the level's end);
//   4. the game scene: GameBase::cameraStep (the camera follows the tank);
//   5. the scene display: Background, SceneSystem, PropSystem (their onEnterFrame);
//   6. the status bar: StateBar::onEnterFrame;
//   7. while a key is held, the stage: MyKey::onEnterFrame (the held key's repeat).
//
// Lifetime: one Main per runtime context, on its stage, for the whole application. A run lasts
// from one startGame to the next (the winner screen's replay); discarding it ends its timers,
// per-frame work and listeners. The sound manager, the key service and the host bridge outlive
// runs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "game/Progress/CustomLevel.hpp"
#include "game/RunFactory.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Sound.hpp"
#include "runtime/Timer.hpp"

namespace runtime {
class Context;
class PlayerProgress;
class KeyboardEvent;
class Stage;
}  // namespace runtime

namespace rolvanes::game {

class LevelSelect;
class RunProgress;
class WatchBest;

class Main : public runtime::MovieClip {
  public:
    struct Options {
        // Level of every new run (practice); the flow is otherwise unchanged.
        int startLevel = 0;
        // Forgets every held key. Called when the application loses the front, so that a key
        // released while another window had the focus does not stay held.
        std::function<void()> releaseKeys = {};
        // Called in every startGame once the new run's objects are made and initialised, before
        // Main listens to them. A report that counts the game events listens here, and so hears
        // each event before Main's answer, which may discard the run that sent it (the winner
        // screen's replay).
        std::function<void(Main&)> runStarted = {};
        // The player's progress (reached levels, bests, ghosts, the level select); none in
        // headless runs, tests and replays, which then play exactly as without it.
        std::shared_ptr<runtime::PlayerProgress> progress = {};
        // A practice run (one that starts on a level of the player's choosing): its score goes
        // only into the level's bests, never into the high-score table.
        bool practice = false;
        // The level select's Custom page (with a progress only), and how a run is set to play
        // one of them: `useLevel` puts the level (its scenery and table) in place of the
        // built-in level of its theme, or with null brings back the built-in levels.
        std::vector<CustomLevel> customLevels = {};
        int customLeftOut = 0;  // files of the levels folder beyond the page's tiles
        std::function<void(std::shared_ptr<const LevelDefinition>)> useLevel = {};
    };

    // Builds the document object on the current runtime context's stage and runs start-up. The
    // first run is built on frame 4 of the timeline, a few stage frames later.
    static std::shared_ptr<Main> create(std::unique_ptr<RunFactory> factory, Options options);
    static std::shared_ptr<Main> create(std::unique_ptr<RunFactory> factory) {
        return create(std::move(factory), Options{});
    }

    ~Main() override;

    // Loaded share of the application, 0 to 100.
    int percent = 0;

    // The current run's objects; null before the first run.
    IGameBase* gameBase() const { return gameBaseObj.get(); }
    ISceneModel* sceneModel() const { return sceneModelObj.get(); }
    ITank* tank() const { return tankObj.get(); }
    ISceneDisplay* sceneDisplay() const { return sceneDisplayObj.get(); }
    IInterface* interface() const { return interfaceObj.get(); }

    // The flow's states as a watcher sees them (the soak checks them after every frame). Read
    // only: derived on each call from the screen Main last showed, its three waits, the pause and
    // whether a run exists; asking changes nothing.
    //   Loading       no run yet (frames 1 to 3)
    //   BrokenWait    the 3000 ms after "dead", FallWait the 3000 ms after "dropCliff" (a tank
    //                 that breaks while it falls stays in FallWait: it is one loss)
    //   LevelEndWait  the 3000 ms after "overpass", WinnerWait the 3000 ms after "winner"
    //   Paused        play with the tank frozen and the clock stopped; a new tank ends it
    // A screen shown wins over a wait, a wait over the pause.
    enum class FlowState {
        Loading,
        StartScreen,
        HelpScreen,
        Playing,
        Paused,
        BrokenWait,
        FallWait,
        LevelEndWait,
        LevelSummary,
        WinnerWait,
        WinnerScreen,
        GameOver,
    };
    static constexpr int FLOW_STATES = 12;
    static const char* flowStateName(FlowState state);

    struct FlowView {
        FlowState state = FlowState::Loading;
        // Milliseconds left of each wait, 0 when it does not run: in (0, WAIT_MS] while it runs.
        double lifeWaitLeftMs = 0;
        double levelEndWaitLeftMs = 0;
        double winnerWaitLeftMs = 0;
    };
    FlowView flowView() const;

    // A practice run on `level` from its start, straight into play, whatever is on screen: how
    // a level file reloaded by its author comes back. Call between frames.
    void practiceLevel(int level) { playLevel(level); }

    // Tank start position of every life and level.
    static constexpr double TANK_X = 120;
    static constexpr double TANK_Y = 80;
    // The pause after a loss, a level's end and the last level's end.
    static constexpr double WAIT_MS = 3000;
    static constexpr int NEW_GAME_LIVES = 10;
    static constexpr int BOMB_DAMAGE = 10;
    static constexpr int JERRICAN_REPAIR = 20;

    // Use create(); public only for std::make_shared.
    struct Token {
      private:
        friend class Main;
        Token() = default;
    };
    Main(Token, std::unique_ptr<RunFactory> factory, Options options);

  private:
    void startUp();
    void showLoading();

    // Host keys and activation.
    void onStageKeyDown(runtime::KeyboardEvent& event);
    void onPsound();
    void onRsound();
    void onDeactivateKeys();

    // Flow.
    void startGame();
    void discardRun();
    void releaseRetiredRun();
    void createGame();
    void next();
    void gameOverDispose();
    void marDispose();
    void dropCliffDispose();
    void overpassDispose();
    void winnerDispose();
    void addLevelScore();
    // The player's progress hears of each level's start and end and of each pass.
    void levelBuilding();
    void levelStarted();
    void levelEnded();
    void levelPassed();
    // At the level's start: a custom level's own, else the fixed one.
    void placeTankAtStart();
    void placeNewTank();
    void startWait(runtime::Timer& wait, std::int64_t& startedAt);
    double leftMs(const runtime::Timer& wait, std::int64_t startedAt) const;

    // Wait expiries.
    void lifeWaitDone();
    void levelEndWaitDone();
    void winnerWaitDone();

    // Game events.
    void startInterface_playHandle();
    void startInterface_helpHandle();
    void helpInterface_playHandle();
    void balanceInterface_playHandle();
    void gameOverInterface_menuHandle();
    void startInterface_menuHandle();
    void startInterface_levelsHandle();
    // The level select's choices: a practice run on `level`, straight into play; the start
    // screen again.
    void playLevel(int level);
    void levelSelectBack();
    // Watching a level's best pass, in a run built for it; then the level select again.
    void watchLevel(int level);
    void watchDone();
    // A practice run on a Custom page level, keeping its own bests; and back to the built-ins.
    void playCustomLevel(int index);
    void leaveCustomLevel();
    void getStarHandle();
    void getBombHandle();
    void getJerricanHandle();
    void startupHandle();
    void pauseHandle();
    void cancelPauseHandle();
    void soundOffHandle();
    void soundOnHandle();
    void marHandle();
    void dropCliffHandle();
    void timeOutHandle();
    void overpassHandle();
    void winnerHandle();

    void showKeyboardGuarded();

    // The screens Main shows, as far as the flow's state goes.
    enum class Screen { None, Start, Help, Balance, GameOver, Winner };
    void show(Screen screen);
    void removed(Screen screen);

    std::unique_ptr<RunFactory> factory;
    Options options;
    runtime::Context* context = nullptr;  // Main's own; the waits' remaining time is read on it
    std::weak_ptr<runtime::Stage> stageObject;

    std::unique_ptr<IInterface> interfaceObj;
    std::unique_ptr<IGameBase> gameBaseObj;
    std::unique_ptr<RunProgress> runProgress;
    std::unique_ptr<LevelSelect> levelSelect;
    std::unique_ptr<WatchBest> watching;
    // The runs the application asked for, which the start screen goes back to after the level
    // select's practice runs and watching.
    int askedStartLevel = 0;
    bool askedPractice = false;
    // While a Custom page level is played: the player's own progress, which its store stands in
    // for; the level select comes back on the Custom page.
    std::shared_ptr<runtime::PlayerProgress> builtInProgress;
    bool playingCustom = false;
    std::unique_ptr<ISceneDisplay> sceneDisplayObj;
    std::unique_ptr<ITank> tankObj;
    std::unique_ptr<ISceneModel> sceneModelObj;
    runtime::SoundTransform transform_main;

    // A run replaced from inside one of its own dispatches is kept until the next frame starts,
    // so that the object still dispatching is not destroyed under it.
    struct RetiredRun {
        std::unique_ptr<WatchBest> watching;
        std::unique_ptr<LevelSelect> levelSelect;
        std::unique_ptr<IInterface> interfaceObj;
        std::unique_ptr<ISceneDisplay> sceneDisplayObj;
        std::unique_ptr<ITank> tankObj;
        std::unique_ptr<ISceneModel> sceneModelObj;
        std::unique_ptr<IGameBase> gameBaseObj;
    };
    std::unique_ptr<RetiredRun> retired;

    // The 3000 ms waits: after "dead" or "dropCliff" (one life lost, however it is reported),
    // after "overpass", after "winner".
    runtime::Timer lifeWait{WAIT_MS, 1};
    runtime::Timer levelEndWait{WAIT_MS, 1};
    runtime::Timer winnerWait{WAIT_MS, 1};
    // Between the last life's loss and leaving the game-over screen: the last tank may still be
    // whole (a time-out) and must not end the game a second time.
    bool gameIsOver = false;
    // Between a level's end and the start of the next: the level is won, so neither its clock
    // (which the status bar's pause button can set going again) nor a tank lost behind the
    // summary can cost a life any more.
    bool levelIsPassed = false;

    // Kept for flowView() only; the flow itself never reads them.
    Screen shownScreen = Screen::None;
    bool paused = false;
    bool lifeWaitAfterFall = false;
    std::int64_t lifeWaitFrom = 0;  // clock ticks at each wait's start
    std::int64_t levelEndWaitFrom = 0;
    std::int64_t winnerWaitFrom = 0;
};

}  // namespace rolvanes::game

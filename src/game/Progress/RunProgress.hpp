// What a run gives to and takes from the player's progress: it tells the store of each level the
// run arrives at and of each pass, records the pass's pose track and input as it goes (for the
// ghost and the replay of a new fastest pass) and shows the ghost of the stored fastest pass while
// the level is played.
//
// Nothing here changes the run: it reads the tank's drawing, the run's counters and the random
// source's state, hears the stage's keys and clicks, draws the ghost in the tank layer, and writes
// only to the store.
//
// Timeline: a level's frames count from its start (levelStarted) to the tank crossing its end
// (levelEnded), leaving out the frames in which play is paused; the ghost's frame k is the pose
// the best pass had in its frame k. The input counts every frame, paused ones too, as a replay
// does.
//
// Lifetime: Main makes one per run when the player's progress is kept, and drops it with the run.
#pragma once

#include <memory>

#include "runtime/PlayerProgress.hpp"

namespace runtime {
class DisplayObject;
class KeyboardEvent;
class MouseEvent;
class Shape;
class Stage;
}  // namespace runtime

namespace rolvanes::game {

class GhostTank;
class IGameBase;
class ITank;

class RunProgress {
  public:
    RunProgress(runtime::PlayerProgress& store, IGameBase& gameBase, ITank& tank);
    ~RunProgress();
    RunProgress(const RunProgress&) = delete;
    RunProgress& operator=(const RunProgress&) = delete;

    // The level is about to be built: the random source's state now is where a replay of the
    // pass begins.
    void levelBuilding();
    // The run is at the start of the world frame's current level: it counts as reached, its
    // recording begins and the stored ghost, if shown, starts with it.
    void levelStarted();
    // The tank has crossed the level's end, `seconds` into the level's clock (or the run ended
    // on it): recording stops, the ghost goes.
    void levelEnded(int seconds);
    // The level is passed with the summary's stars and score (the last level's score counts the
    // seconds of the wait after its end as well): the store keeps what the pass beats.
    void levelPassed(int stars, int score);
    void paused(bool on) { isPaused = on; }

    // For tests: the ghost on show, or null; the frames recorded of the current level.
    const GhostTank* ghost() const { return ghostTank.get(); }
    std::size_t recordedFrames() const { return track.frames(); }
    const runtime::PassInput& recordedInput() const { return input; }

  private:
    void onFrame();
    void onKey(runtime::KeyboardEvent& event);
    void onClick(runtime::MouseEvent& event);
    // True for the one event that started the level, which the stage hears after the start.
    bool startedThisLevel();

    runtime::PlayerProgress& store;
    IGameBase& gameBaseObj;
    ITank& tankObj;
    std::shared_ptr<runtime::Shape> ticker;
    std::weak_ptr<runtime::DisplayObject>
        stage;  // hears ENTER_FRAME for the recording and the ghost
    std::unique_ptr<GhostTank> ghostTank;
    runtime::PoseTrack track;
    runtime::PassInput input;
    std::uint64_t randomAtBuild = 0;
    long long inputFrame = 0;  // every frame since the level's start, paused ones too
    bool skipStarter = false;
    int level = -1;
    int endSeconds = 0;
    bool recording = false;
    bool isPaused = false;
    std::size_t frame = 0;
};

}  // namespace rolvanes::game

// Watching a level's best pass: the tank of the fastest pass, drawn in full from its pose track,
// drives the level again with the camera on it, while the player only looks on. The pose track
// is the pass exactly as it was seen, so what is watched is the best pass itself, whatever run it
// came from. A second after the pass's end (or on Escape, which Main answers) it is done.
//
// Lifetime: Main makes one on a run built for watching (the level, no tank of the player's, no
// status bar) and drops it with that run; `done` may discard the run, so it is the last thing a
// frame does here.
#pragma once

#include <functional>
#include <memory>

#include "runtime/PlayerProgress.hpp"

namespace runtime {
class MovieClip;
class Shape;
}  // namespace runtime

namespace rolvanes::game {

class GhostTank;
class IGameBase;

class WatchBest {
  public:
    // How long the last pose stays before the watching is done.
    static constexpr std::size_t LINGER_FRAMES = 30;

    // Shows `track` on the world frame's current level, with the banner "Best pass of level N"
    // in the status bar's place.
    WatchBest(IGameBase& gameBase, runtime::PoseTrack track, std::function<void()> done);
    ~WatchBest();
    WatchBest(const WatchBest&) = delete;
    WatchBest& operator=(const WatchBest&) = delete;

    std::size_t frame() const { return shown; }
    const GhostTank& tank() const { return *ghost; }

  private:
    void onFrame();

    std::unique_ptr<GhostTank> ghost;
    std::function<void()> done;
    std::shared_ptr<runtime::Shape> ticker;
    std::shared_ptr<runtime::MovieClip> banner;
    std::size_t shown = 0;
    bool finished = false;
};

}  // namespace rolvanes::game

// The ghost of a level's fastest pass: a second copy of the tank's drawing, behind the real tank
// in the tank layer, placed frame by frame by its own TankLook from a recorded pose track (what
// the tank's drawing read in each frame of that pass), and composited as one picture at 40 %
// opacity, so its wheels do not show through its hull. It is a picture only: nothing collides
// with it, nothing reads it, and it takes no clicks, so a run with a ghost plays exactly as the
// same run without one.
//
// A track whose frames are not TankPose frames (another count of parts) is not shown.
#pragma once

#include <cstddef>
#include <memory>

#include "game/Tank/TankLook.hpp"
#include "runtime/PlayerProgress.hpp"

namespace runtime {
class DisplayObject;
class DisplayObjectContainer;
class MovieClip;
}  // namespace runtime

namespace rolvanes::game {

class ITank;

class GhostTank {
  public:
    static constexpr double ALPHA = 0.4;

    // Appends the tank's pose now to `track` (a frame with no tank while none is on the stage).
    static void appendPose(const ITank& tank, runtime::PoseTrack& track);

    // Puts the ghost at the back of `layer`, `alpha` opaque; shows nothing until the first
    // show().
    GhostTank(runtime::DisplayObjectContainer& layer, runtime::PoseTrack track,
              double alpha = ALPHA);
    ~GhostTank();
    GhostTank(const GhostTank&) = delete;
    GhostTank& operator=(const GhostTank&) = delete;

    // Places the ghost at frame `frame` of its track; past the track's end, or in a frame with
    // no tank, it is gone. It is drawn only while it is on the stage.
    void show(std::size_t frame);
    bool visible() const;
    std::size_t frames() const { return track_.frames(); }
    // The drawing's body carrier, which a camera can follow.
    std::shared_ptr<runtime::DisplayObject> body() const;
    // For tests: the ghost's clip.
    const runtime::MovieClip& clip() const { return *clip_; }

  private:
    runtime::PoseTrack track_;
    std::shared_ptr<runtime::MovieClip> clip_;
    TankLook look_;
};

}  // namespace rolvanes::game

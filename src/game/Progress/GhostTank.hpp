// The ghost of a level's fastest pass: a second copy of the tank's drawing at 40 % opacity,
// behind the real tank in the tank layer, placed frame by frame from a recorded pose track. It is
// a picture only: nothing collides with it, nothing reads it, and it takes no clicks, so a run
// with a ghost plays exactly as the same run without one.
//
// A frame's pose is a place (x, y, rotation) for each child of the tank clip, in order; a track
// made from another drawing (another count of parts) is not shown.
#pragma once

#include <cstddef>
#include <memory>

#include "runtime/PlayerProgress.hpp"

namespace runtime {
class DisplayObject;
class DisplayObjectContainer;
class MovieClip;
}  // namespace runtime

namespace rolvanes::game {

class GhostTank {
  public:
    static constexpr double ALPHA = 0.4;

    // The clip's children's poses now, `parts` of them (NaN for every part without a clip).
    static void appendPose(const runtime::DisplayObjectContainer* tankClip, int parts,
                           runtime::PoseTrack& track);
    // The parts of the tank's drawing, as the library's TankClip has them.
    static int tankParts();

    // Puts the ghost at the back of `layer`, `alpha` opaque; shows nothing until the first
    // show().
    GhostTank(runtime::DisplayObjectContainer& layer, runtime::PoseTrack track,
              double alpha = ALPHA);
    ~GhostTank();
    GhostTank(const GhostTank&) = delete;
    GhostTank& operator=(const GhostTank&) = delete;

    // Places the ghost at frame `frame` of its track; past the track's end it is gone. It is
    // drawn only while it is on the stage.
    void show(std::size_t frame);
    bool visible() const;
    std::size_t frames() const { return track_.frames(); }
    // The drawing's body, which a camera can follow.
    std::shared_ptr<runtime::DisplayObject> body() const;

  private:
    runtime::PoseTrack track_;
    std::shared_ptr<runtime::MovieClip> clip_;
};

}  // namespace rolvanes::game

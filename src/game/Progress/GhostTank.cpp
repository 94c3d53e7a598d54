/*
 * Records the tank's drawing as rows of floats and plays such rows back on a second clip.
 * appendPose() adds one row per call to a track. A GhostTank built from a track picks a row by
 * frame number in show() and hands it to its TankLook, bound to the clip at construction. Whether
 * the ghost is drawn is decided afresh in each show().
 */
#include "game/Progress/GhostTank.hpp"

#include "game/Tank/ITank.hpp"
#include "game/Tank/TankPose.hpp"
#include "runtime/Library.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Stage.hpp"

namespace rolvanes::game {

namespace {

// How far off the stage the body may be with some of the tank still in the picture: the tank is
// about 200 units long and 150 tall.
constexpr double MARGIN = 160;

}  // namespace

void GhostTank::appendPose(const ITank& tank, runtime::PoseTrack& track) {
    const std::size_t at = track.values.size();
    // A row is added even when there is no pose to write, so row n still starts at n * VALUES.
    track.values.resize(at + TankPose::VALUES);
    float* frame = track.values.data() + at;
    TankPose pose;
    if (tank.Pose(pose))
        pose.write(frame);
    else
        TankPose::writeNone(frame);
}

GhostTank::GhostTank(runtime::DisplayObjectContainer& layer, runtime::PoseTrack track, double alpha)
    : track_(std::move(track)), clip_(runtime::Library::current().createClip("TankClip")) {
    clip_->name = "ghostTank";
    clip_->stop();
    clip_->alpha = alpha;
    clip_->alphaAsOne = true;
    clip_->visible = false;
    clip_->mouseEnabled = false;
    clip_->mouseChildren = false;
    look_.BindPosed(clip_);
    layer.addChildAt(clip_, 0);
}

GhostTank::~GhostTank() {
    look_.Unbind();
    clip_->removeFromParent();
}

void GhostTank::show(std::size_t frame) {
    // Hidden first, so that each early return below leaves no ghost in the picture.
    clip_->visible = false;
    if (track_.parts != TankPose::PARTS || frame >= track_.frames()) return;
    TankPose pose;
    if (!pose.read(&track_.values[frame * TankPose::VALUES])) return;
    look_.Show(pose);
    const TankPose::Point body = pose.points[TankPose::BODY_CENTRE];
    const runtime::Point at = clip_->localToGlobal({body.x, body.y});
    const runtime::Stage* stage = clip_->stage();
    if (!stage) return;
    // The limits are exclusive: a body centre at x = -159 is drawn, one at x = -160 is not.
    clip_->visible = at.x > -MARGIN && at.x < stage->stageWidth() + MARGIN && at.y > -MARGIN &&
                     at.y < stage->stageHeight() + MARGIN;
}

std::shared_ptr<runtime::DisplayObject> GhostTank::body() const {
    return clip_->getChildByName("body");
}

bool GhostTank::visible() const {
    return clip_->visible;
}

}  // namespace rolvanes::game

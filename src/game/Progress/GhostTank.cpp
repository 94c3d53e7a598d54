#include "game/Progress/GhostTank.hpp"

#include <cmath>
#include <limits>

#include "runtime/Library.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Stage.hpp"

namespace rolvanes::game {

namespace {

// How far off the stage the body may be with some of the tank still in the picture: the tank is
// about 200 units long and 150 tall.
constexpr double MARGIN = 160;

}  // namespace

void GhostTank::appendPose(const runtime::DisplayObjectContainer* tankClip, int parts,
                           runtime::PoseTrack& track) {
    const bool whole = tankClip && tankClip->numChildren() == parts;
    for (int i = 0; i < parts; ++i) {
        if (!whole) {
            const float none = std::numeric_limits<float>::quiet_NaN();
            track.values.insert(track.values.end(), {none, none, none});
            continue;
        }
        const runtime::DisplayObject& part = *tankClip->getChildAt(i);
        track.values.insert(track.values.end(),
                            {static_cast<float>(part.x), static_cast<float>(part.y),
                             static_cast<float>(part.rotation)});
    }
}

int GhostTank::tankParts() {
    runtime::Library& library = runtime::Library::current();
    if (!library.hasClip("TankClip")) return 0;
    return library.createClip("TankClip")->numChildren();
}

GhostTank::GhostTank(runtime::DisplayObjectContainer& layer, runtime::PoseTrack track, double alpha)
    : track_(std::move(track)), clip_(runtime::Library::current().createClip("TankClip")) {
    clip_->name = "ghostTank";
    clip_->stop();
    clip_->alpha = alpha;
    clip_->visible = false;
    clip_->mouseEnabled = false;
    clip_->mouseChildren = false;
    layer.addChildAt(clip_, 0);
}

GhostTank::~GhostTank() {
    clip_->removeFromParent();
}

void GhostTank::show(std::size_t frame) {
    const int parts = track_.parts;
    clip_->visible = false;
    if (parts != clip_->numChildren() || frame >= track_.frames()) return;
    const float* pose = &track_.values[frame * static_cast<std::size_t>(parts) * 3];
    for (int i = 0; i < parts; ++i, pose += 3) {
        if (std::isnan(pose[0])) return;
        runtime::DisplayObject& part = *clip_->getChildAt(i);
        part.x = pose[0];
        part.y = pose[1];
        part.rotation = pose[2];
    }
    // The body (the first part) stands for the tank.
    const runtime::DisplayObject& body = *clip_->getChildAt(0);
    const runtime::Point at = clip_->localToGlobal({body.x, body.y});
    const runtime::Stage* stage = clip_->stage();
    if (!stage) return;
    clip_->visible = at.x > -MARGIN && at.x < stage->stageWidth() + MARGIN && at.y > -MARGIN &&
                     at.y < stage->stageHeight() + MARGIN;
}

std::shared_ptr<runtime::DisplayObject> GhostTank::body() const {
    return clip_->numChildren() > 0 ? clip_->getChildAt(0) : nullptr;
}

bool GhostTank::visible() const {
    return clip_->visible;
}

}  // namespace rolvanes::game

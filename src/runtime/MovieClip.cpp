/*
 * Runs a clip's timeline: it tracks the current frame, swaps children and drawing to match that
 * frame's definition, and runs the script attached to it. Both tick, which plays on, and goTo,
 * which serves the gotos and single steps, end in enterFrame, where layout comes before the
 * script. Layout compares the frame's placements with timeline_, so a child whose slot carries
 * over is kept rather than remade. A clip registers with the current context on construction and
 * unregisters on destruction.
 */
#include "runtime/MovieClip.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "runtime/Context.hpp"

namespace runtime {
namespace {

// Ensures at least one frame, which the constructor's frames[0] and the clamp to 1..totalFrames()
// rely on. A definition without frames is copied and the copy extended, since the shared one is
// const and may serve other clips.
std::shared_ptr<const ClipDef> withAFrame(std::shared_ptr<const ClipDef> def) {
    if (def && !def->frames.empty()) return def;
    auto fixed = std::make_shared<ClipDef>(def ? *def : ClipDef{});
    fixed->frames.emplace_back();
    return fixed;
}

void apply(const Placement& p, DisplayObject& o) {
    o.name = p.name;
    o.x = p.x;
    o.y = p.y;
    o.rotation = p.rotation;
    o.scaleX = p.scaleX;
    o.scaleY = p.scaleY;
    o.alpha = p.alpha;
    o.visible = p.visible;
}

std::string clipName(const MovieClip& c) {
    if (!c.symbolName().empty()) return "'" + c.symbolName() + "'";
    return c.name.empty() ? std::string("an unnamed clip") : "'" + c.name + "'";
}

}  // namespace

MovieClip::MovieClip() : MovieClip(nullptr) {}

MovieClip::MovieClip(std::shared_ptr<const ClipDef> def) : def_(withAFrame(std::move(def))) {
    scripts_.resize(def_->frames.size());
    playing_ = totalFrames() > 1 && !def_->frames[0].stop;
    context_ = &Context::current();
    context_->registerClip(this);
    try {
        // Calls layoutFrame rather than enterFrame, so frame 1's script stays pending until the
        // first tick.
        layoutFrame(1);
    } catch (...) {
        // No destructor runs for a half-built object: leave the registry clean ourselves.
        context_->unregisterClip(this);
        throw;
    }
}

MovieClip::~MovieClip() {
    if (context_) context_->unregisterClip(this);
}

int MovieClip::totalFrames() const {
    return static_cast<int>(def_->frames.size());
}

// Walks back to the nearest labelled frame: with labels on frames 1 and 5, frame 7 reports the
// label of 5 and frame 3 that of 1.
const std::string& MovieClip::currentLabel() const {
    for (int f = currentFrame_; f >= 1; --f)
        if (!def_->frames[f - 1].label.empty()) return def_->frames[f - 1].label;
    static const std::string none;
    return none;
}

const std::string& MovieClip::symbolName() const {
    return def_->symbol;
}

void MovieClip::play() {
    playing_ = true;
}

void MovieClip::stop() {
    playing_ = false;
}

void MovieClip::gotoAndPlay(int frame) {
    // Set before goTo, so that a stop on the target frame or a call in its script has the last
    // word.
    playing_ = true;
    goTo(frame);
}

void MovieClip::gotoAndStop(int frame) {
    playing_ = false;
    goTo(frame);
}

void MovieClip::gotoAndPlay(std::string_view label) {
    gotoAndPlay(findLabel(label));
}

void MovieClip::gotoAndStop(std::string_view label) {
    gotoAndStop(findLabel(label));
}

void MovieClip::nextFrame() {
    playing_ = false;
    if (currentFrame_ < totalFrames()) goTo(currentFrame_ + 1);
}

void MovieClip::prevFrame() {
    playing_ = false;
    if (currentFrame_ > 1) goTo(currentFrame_ - 1);
}

void MovieClip::addFrameScript(int frame, std::function<void()> script) {
    if (frame < 1 || frame > totalFrames())
        throw std::out_of_range("addFrameScript: " + clipName(*this) + " has no frame " +
                                std::to_string(frame) + " (frames are 1.." +
                                std::to_string(totalFrames()) + ")");
    scripts_[frame - 1] =
        script ? std::make_shared<const std::function<void()>>(std::move(script)) : nullptr;
}

int MovieClip::findLabel(std::string_view label) const {
    for (int f = 1; f <= totalFrames(); ++f)
        if (def_->frames[f - 1].label == label) return f;
    throw std::invalid_argument(clipName(*this) + " has no frame labelled '" + std::string(label) +
                                "'");
}

void MovieClip::goTo(int frame) {
    frame = std::clamp(frame, 1, totalFrames());
    if (frame == currentFrame_) return;
    // Leaving frame 1 before its first tick cancels the pending run; otherwise tick would spend it
    // on the new frame's script, running that twice.
    scriptPending_ = false;
    enterFrame(frame);
}

void MovieClip::enterFrame(int frame) {
    currentFrame_ = frame;
    if (def_->frames[frame - 1].stop) playing_ = false;
    layoutFrame(frame);
    // A script of an earlier frame may have moved the clip on during the layout's events.
    if (currentFrame_ == frame) runScript(frame);
}

void MovieClip::runScript(int frame) {
    const auto script = scripts_[frame - 1];
    if (script) (*script)();
}

void MovieClip::layoutFrame(int frame) {
    const FrameDef& def = def_->frames[frame - 1];
    graphics().setDrawing(def.drawing);

    // Children of slots the new frame does not place leave the clip.
    for (std::size_t i = 0; i < timeline_.size();) {
        const int slot = timeline_[i].slot;
        const bool placed = std::any_of(def.placements.begin(), def.placements.end(),
                                        [&](const Placement& p) { return p.slot == slot; });
        if (placed) {
            ++i;
            continue;
        }
        const std::shared_ptr<DisplayObject> child = timeline_[i].child.lock();
        timeline_.erase(timeline_.begin() + static_cast<std::ptrdiff_t>(i));
        // Code may have moved the child to another parent, so it is removed only while it still
        // belongs to this clip.
        if (child && child->parent() == this) removeChild(child.get());
    }

    int below = -1;  // stacking index of the last timeline child laid out on this frame
    for (const Placement& p : def.placements) {
        auto tc = std::find_if(timeline_.begin(), timeline_.end(),
                               [&](const TimelineChild& t) { return t.slot == p.slot; });
        if (tc != timeline_.end()) {
            // On the previous frame too: keep the child. If code has taken it away, that
            // choice stands until the slot leaves the timeline.
            const std::shared_ptr<DisplayObject> child = tc->child.lock();
            if (!child || child->parent() != this) continue;
            // Reapplied only when the layout differs, so changes code made to the child last
            // across frames that place it identically.
            if (tc->placement != &p && !tc->placement->sameLayout(p)) apply(p, *child);
            tc->placement = &p;
            below = std::max(below, getChildIndex(child.get()));
            continue;
        }
        std::shared_ptr<DisplayObject> child = p.make();
        if (!child) continue;
        apply(p, *child);
        timeline_.push_back({p.slot, &p, child});
        // A new child goes just above the last one laid out: after a kept child at index 2 it goes
        // in at 3. With none before it, -1 + 1 gives 0, beneath any children added by code.
        // numChildren() caps the index at the end of the list.
        below = std::min(below + 1, numChildren());
        addChildAt(child, below);
        below = std::max(below, getChildIndex(child.get()));
    }
}

void MovieClip::tick() {
    // A script may take the clip's last owner away (a prop that removes itself).
    const std::shared_ptr<const void> hold = keepAlive();
    if (scriptPending_) {
        // Cleared first, so a script that throws is not run again on the next tick.
        scriptPending_ = false;
        runScript(currentFrame_);
        return;
    }
    if (!playing_ || totalFrames() <= 1) return;
    // Wraps after the last frame: with 3 frames, 2 goes on to 3 and 3 goes back to 1.
    enterFrame(currentFrame_ >= totalFrames() ? 1 : currentFrame_ + 1);
}

}  // namespace runtime

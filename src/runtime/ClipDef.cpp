/*
 * Builds a clip definition frame by frame, describing each child by a factory that runs only when
 * `make` is called. Labels, stops, drawings and placements go to the frame begun last, so the
 * order of calls decides where they land. Slot numbers count across the whole builder, not per
 * frame, so a new placement cannot take over a child carried along by a repeated frame.
 */
#include "runtime/ClipDef.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "runtime/Library.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Shape.hpp"

namespace runtime {

Placement Placement::symbol(std::string symbolName) {
    Placement p;
    p.make = [name = std::move(symbolName)]() -> std::shared_ptr<DisplayObject> {
        return Library::current().createClip(name);
    };
    return p;
}

Placement Placement::clip(std::shared_ptr<const ClipDef> def) {
    Placement p;
    // The captured pointer is const inside the lambda, so each call copies it and the factory can
    // run repeatedly on one shared definition.
    p.make = [def = std::move(def)]() -> std::shared_ptr<DisplayObject> {
        return std::make_shared<MovieClip>(def);
    };
    return p;
}

Placement Placement::shape(std::shared_ptr<const Drawing> drawing) {
    Placement p;
    p.make = [drawing = std::move(drawing)]() -> std::shared_ptr<DisplayObject> {
        return std::make_shared<Shape>(drawing);
    };
    return p;
}

Placement Placement::text(TextFieldDef def) {
    Placement p;
    p.make = [def = std::move(def)]() -> std::shared_ptr<DisplayObject> {
        return std::make_shared<TextField>(def);
    };
    return p;
}

Placement Placement::custom(std::function<std::shared_ptr<DisplayObject>()> make) {
    Placement p;
    p.make = std::move(make);
    return p;
}

// Numbers are compared exactly: a copied placement matches until one of its values is changed.
bool Placement::sameLayout(const Placement& o) const {
    return slot == o.slot && name == o.name && x == o.x && y == o.y && rotation == o.rotation &&
           scaleX == o.scaleX && scaleY == o.scaleY && alpha == o.alpha && visible == o.visible;
}

ClipBuilder::ClipBuilder(std::string symbol) {
    def_.symbol = std::move(symbol);
}

// The reference points into the frames vector, so it must not be held while another frame is
// added.
FrameDef& ClipBuilder::current() {
    if (def_.frames.empty()) def_.frames.emplace_back();
    return def_.frames.back();
}

ClipBuilder& ClipBuilder::frame() {
    def_.frames.emplace_back();
    return *this;
}

ClipBuilder& ClipBuilder::repeatFrame() {
    if (def_.frames.empty()) return frame();
    FrameDef copy = def_.frames.back();
    // Label and stop belong to the first frame alone: after label("a"), stopHere() and
    // holdFrames(2), three frames exist and only the first has either.
    copy.label.clear();
    copy.stop = false;
    def_.frames.push_back(std::move(copy));
    return *this;
}

ClipBuilder& ClipBuilder::holdFrames(int count) {
    for (int i = 0; i < count; ++i) repeatFrame();
    return *this;
}

ClipBuilder& ClipBuilder::label(std::string name) {
    current().label = std::move(name);
    return *this;
}

ClipBuilder& ClipBuilder::stopHere() {
    current().stop = true;
    return *this;
}

ClipBuilder& ClipBuilder::draw(std::shared_ptr<const Drawing> drawing) {
    current().drawing = std::move(drawing);
    return *this;
}

ClipBuilder& ClipBuilder::place(Placement placement) {
    if (!placement.make)
        throw std::invalid_argument("ClipBuilder '" + def_.symbol +
                                    "': a placement needs something to make");
    // An explicit slot pushes the counter past itself: automatic 0, explicit 5, then automatic 6.
    // A later explicit 2 leaves the counter at 7.
    if (placement.slot < 0)
        placement.slot = nextSlot_++;
    else
        nextSlot_ = std::max(nextSlot_, placement.slot + 1);
    lastSlot_ = placement.slot;
    auto& list = current().placements;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const Placement& p) { return p.slot == placement.slot; });
    if (it != list.end())
        *it = std::move(placement);
    else
        list.push_back(std::move(placement));
    return *this;
}

Placement& ClipBuilder::slot(int slot) {
    // On an empty builder, current() starts frame 1 before the search fails, so the message counts
    // from 1.
    for (Placement& p : current().placements)
        if (p.slot == slot) return p;
    throw std::out_of_range("ClipBuilder '" + def_.symbol + "': frame " +
                            std::to_string(def_.frames.size()) + " places nothing in slot " +
                            std::to_string(slot));
}

std::shared_ptr<const ClipDef> ClipBuilder::build() const {
    auto def = std::make_shared<ClipDef>(def_);
    // The empty frame goes into the copy, leaving the builder's own frame count at 0.
    if (def->frames.empty()) def->frames.emplace_back();
    return def;
}

}  // namespace runtime

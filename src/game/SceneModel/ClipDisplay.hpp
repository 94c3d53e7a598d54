// What the engine's display attachers move, backed by one of our display objects: the attacher
// writes x, y and rotation straight through, because the physics and the display share units
// (stage pixels, y down, degrees clockwise on screen).
//
// Ownership: the adapter keeps its display object alive as long as some attacher holds the
// adapter; it never takes the object off the display (its owner does that when it tears down).
#pragma once

#include <memory>

#include "keltoengine/graphics/AttachableDisplay.hpp"
#include "runtime/DisplayObject.hpp"

namespace rolvanes::game {

class ClipDisplay final : public keltoengine::AttachableDisplay {
  public:
    explicit ClipDisplay(std::shared_ptr<runtime::DisplayObject> display)
        : display_(std::move(display)) {}

    // A null display object is a caller's mistake, caught before an attacher writes through it.
    static std::shared_ptr<ClipDisplay> of(std::shared_ptr<runtime::DisplayObject> display);

    double x() const override { return display_->x; }
    double y() const override { return display_->y; }
    double rotation() const override { return display_->rotation; }
    void x(double value) override { display_->x = value; }
    void y(double value) override { display_->y = value; }
    void rotation(double degrees) override { display_->rotation = degrees; }

    const std::shared_ptr<runtime::DisplayObject>& display() const { return display_; }

  private:
    std::shared_ptr<runtime::DisplayObject> display_;
};

}  // namespace rolvanes::game

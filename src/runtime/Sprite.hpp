// A container with a drawing of its own beneath its children, and button behaviour.
#pragma once

#include "runtime/DisplayObjectContainer.hpp"
#include "runtime/Graphics.hpp"

namespace runtime {

class Sprite : public DisplayObjectContainer {
  public:
    // With buttonMode and useHandCursor both set, the pointer shows a hand over this sprite and
    // over everything in it (Stage::handCursorAt). Clicks reach it whatever buttonMode says.
    bool buttonMode = false;
    bool useHandCursor = true;

    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }
    const Drawing* drawing() const override { return &graphics_.drawing(); }
    bool hitsOwnGeometry(Point local) const override;

  protected:
    Rectangle ownBounds(bool withStrokes) const override;

  private:
    Graphics graphics_;
};

}  // namespace runtime

// A display object that is only a drawing: no children, not clickable itself (a click on it
// goes to its nearest clickable ancestor).
#pragma once

#include <memory>

#include "runtime/DisplayObject.hpp"
#include "runtime/Graphics.hpp"

namespace runtime {

class Shape : public DisplayObject {
  public:
    Shape() = default;
    // Shows a shared drawing (not copied until this shape's graphics are changed).
    explicit Shape(std::shared_ptr<const Drawing> drawing) : graphics_(std::move(drawing)) {}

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

// A display object with children in stacking order: index 0 is drawn first (at the bottom),
// the last child on top.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "runtime/DisplayObject.hpp"

namespace runtime {

class DisplayObjectContainer : public InteractiveObject {
  public:
    ~DisplayObjectContainer() override;

    // When false, clicks on any descendant target this container instead.
    bool mouseChildren = true;

    // Puts `child` on top. A child that already has a parent leaves it first (so re-adding
    // moves it to the top). Adding null, the container itself or one of its ancestors throws
    // std::invalid_argument. Returns the child.
    std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
    // As addChild, at `index` (0 = bottom, numChildren() = top); any other index throws
    // std::out_of_range.
    std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, int index);
    // Takes a child out. Throws std::invalid_argument when it is not a child of this container
    // (use DisplayObject::removeFromParent to take out "if it is in one").
    std::shared_ptr<DisplayObject> removeChild(DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child) {
        return removeChild(child.get());
    }
    std::shared_ptr<DisplayObject> removeChildAt(int index);  // std::out_of_range if no child
    void removeChildren();

    int numChildren() const { return static_cast<int>(children_.size()); }
    // std::out_of_range when there is no child at `index`. A handle of its own, so the child
    // stays valid when the list changes (moving it to another parent, for instance).
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    // The first child (bottom-most) with that name, or null.
    std::shared_ptr<DisplayObject> getChildByName(std::string_view name) const;
    // The same, cast to a class (null if the name is missing or the class differs).
    template <class T>
    std::shared_ptr<T> getChild(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }
    // -1 when `child` is not a child of this container.
    int getChildIndex(const DisplayObject* child) const;
    // Moves a child to `index` in the stacking order; std::out_of_range/invalid_argument.
    void setChildIndex(const DisplayObject* child, int index);
    // True for the container itself and every descendant.
    bool contains(const DisplayObject* object) const;

    // The live list, for walks that do not change it (renderers, hit tests): adding, removing or
    // reordering children invalidates it, so a walk that may do so goes by index or by copy.
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

  protected:
    void accumulateBounds(const Matrix& toTarget, bool withStrokes, Rectangle& box,
                          bool& any) const override;

  private:
    std::vector<std::shared_ptr<DisplayObject>> children_;
};

}  // namespace runtime

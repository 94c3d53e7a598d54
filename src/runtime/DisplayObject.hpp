// The node of the display list.
//
// Ownership: display objects live in std::shared_ptr (make them with std::make_shared); a
// container owns its children, a child's parent pointer is a plain back-reference. Per-object
// state (transform, alpha, visibility, name) is public and plain; what a picture looks like is
// shared and immutable (see Graphics, ClipDef).
//
// Coordinates: each object has its local space; its transform maps local points into its
// parent's space (scale, then rotate by `rotation` degrees clockwise, then translate by x, y).
// "Global" is the space of the root of the tree the object is in, which for an object on the
// display is the stage.
#pragma once

#include <memory>
#include <string>

#include "runtime/EventDispatcher.hpp"
#include "runtime/Geometry.hpp"

namespace runtime {

class DisplayObjectContainer;
class Drawing;
class Stage;

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
  public:
    DisplayObject() = default;
    ~DisplayObject() override;

    std::string name;
    double x = 0;
    double y = 0;
    double rotation = 0;  // degrees, clockwise on the screen
    double scaleX = 1;
    double scaleY = 1;
    double alpha = 1;  // 0 (clear) to 1 (opaque); multiplies down the tree
    // Below full opacity, the object and its children are drawn as one picture that is then
    // faded, rather than each faded on its own: overlapping parts do not show through each
    // other (a translucent tank is not see-through to its own wheels).
    bool alphaAsOne = false;
    bool visible = true;

    // Size of the object's bounds in its parent's space (so rotation and scale count). Setting
    // one changes the scale so that the unrotated local bounds come out at that size: exact for
    // an unrotated object, while a rotated one keeps its rotation and is stretched along its
    // own axis. The scale keeps its sign (a flipped picture stays flipped) and a negative size
    // counts as its magnitude; an object with nothing drawn keeps its scale. (A text field's
    // setters size its box instead.)
    virtual double width() const;
    virtual double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    DisplayObjectContainer* parent() const { return parent_; }
    // The stage this object is shown on, or null when it is not on the display list.
    Stage* stage() const;
    // The topmost ancestor (the object itself when it has no parent).
    const DisplayObject* root() const;
    // Takes the object out of its parent; does nothing when it has none.
    void removeFromParent();

    std::shared_ptr<DisplayObject> self() { return shared_from_this(); }

    // Local → parent transform, and local → global (the product up to the root).
    Matrix transform() const;
    Matrix concatenatedTransform() const;

    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;
    // The pointer's position in this object's local space (from the stage it is on, or from the
    // current context's stage when it is on none; (0, 0) with neither).
    double mouseX() const { return mousePosition().x; }
    double mouseY() const { return mousePosition().y; }
    Point mousePosition() const;

    // The bounds of everything this object and its subtree draw, strokes included, as a box in
    // `targetSpace`'s local coordinates; with no target, in global coordinates. A target in
    // another tree is reached through global space as globalToLocal reaches it, as if both
    // roots were the stage. Invisible children count (as they do for width and height). An
    // object that draws nothing gives a zero-size box at its origin.
    Rectangle getBounds(const DisplayObject* targetSpace) const;
    Rectangle getBounds(const std::shared_ptr<DisplayObject>& targetSpace) const {
        return getBounds(targetSpace.get());
    }
    // As getBounds, without stroke widths.
    Rectangle getRect(const DisplayObject* targetSpace) const;

    // Whether the global bounds of the two objects share an area (touching edges do not count).
    bool hitTestObject(const DisplayObject& other) const;
    bool hitTestObject(const std::shared_ptr<DisplayObject>& other) const {
        return other && hitTestObject(*other);
    }
    // Whether the global point lies inside the global bounds, or with `shapeFlag` on the drawn
    // geometry itself (visible or not).
    bool hitTestPoint(double globalX, double globalY, bool shapeFlag = false) const;

    // The picture of this object itself (not of its children), or null. For renderers.
    virtual const Drawing* drawing() const { return nullptr; }

    // Hit-testing the drawn geometry of this object alone (not its children), local units.
    virtual bool hitsOwnGeometry(Point local) const;
    // Whether clicks can target this object (interactive objects with mouseEnabled set).
    virtual bool isMouseTarget() const { return false; }

  protected:
    EventDispatcher* bubbleParent() const override;
    std::shared_ptr<const void> keepAlive() const override;
    // The box of what this object itself draws, in local units (no children); empty if none.
    virtual Rectangle ownBounds(bool withStrokes) const;
    // Grows `box` by this subtree's drawing as seen through `toTarget`.
    virtual void accumulateBounds(const Matrix& toTarget, bool withStrokes, Rectangle& box,
                                  bool& any) const;

  private:
    friend class DisplayObjectContainer;
    Rectangle boundsIn(const DisplayObject* targetSpace, bool withStrokes) const;
    DisplayObjectContainer* parent_ = nullptr;
};

// Objects that can be clicked: containers (Sprite, MovieClip, the Stage) and text fields.
class InteractiveObject : public DisplayObject {
  public:
    // When false, this object's own geometry is transparent to the pointer: a click there goes
    // to whatever lies below it (its children can still be clicked, see mouseChildren).
    bool mouseEnabled = true;

    bool isMouseTarget() const override { return mouseEnabled; }
};

}  // namespace runtime

#pragma once

// What a display attacher moves: anything with a position and a rotation. The engine knows
// nothing of the display list; the game backs this with its own display objects through a small
// adapter. Units are stage pixels (x right, y down) and degrees clockwise on screen, the same as
// the physics, so attachers copy values straight across.
//
// Ownership: attachers hold their display by std::shared_ptr but never own what it stands for;
// the adapter decides whether it keeps its display object alive.

namespace keltoengine {

class AttachableDisplay {
  public:
    virtual ~AttachableDisplay() = default;

    virtual double x() const = 0;
    virtual double y() const = 0;
    virtual double rotation() const = 0;
    virtual void x(double value) = 0;
    virtual void y(double value) = 0;
    virtual void rotation(double degrees) = 0;
};

}  // namespace keltoengine

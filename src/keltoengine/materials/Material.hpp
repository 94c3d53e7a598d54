#pragma once

// What a piece of ground is made of, as the reaction pass sees it: how much grip a driven wheel
// gets (traction), how much sliding along it is damped (friction) and how much of a hit comes
// back (bounce), all fractions, usually 0..1, plus a colour for the outlines (0xRRGGBB, -1 for
// none). Materials live in MaterialFactory's registry, shared by std::shared_ptr; an object that
// takes one copies its values, so a material is never changed after it is made.

#include <string>
#include <utility>

namespace keltoengine {

// An immutable named set of surface attributes. Note the constructor's argument order
// (friction, bounce, traction) differs from the field order.
class Material {
  public:
    Material(std::string name, double friction, double bounce, double traction = 1, int color = -1)
        : mTraction(traction),
          mFriction(friction),
          mBounce(bounce),
          mColor(color),
          mName(std::move(name)) {}

    // Grip of a driven wheel on this material, normally 0..1.
    double traction() const { return mTraction; }
    // Damping of the tangential velocity at a contact.
    double friction() const { return mFriction; }
    // Fraction of the normal velocity returned at a contact.
    double bounce() const { return mBounce; }
    // 0xRRGGBB, or -1 for none.
    int color() const { return mColor; }

  private:
    double mTraction;
    double mFriction;
    double mBounce;
    int mColor;
    std::string mName;
};

}  // namespace keltoengine

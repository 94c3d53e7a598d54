#pragma once

// A straight piece of ground: the segment vectorA-vectorB thickened into a capsule by `radius`.
// The end vectors are shared, not copied: whoever holds them moves the surface (terrain pieces
// share their joints, a dynamic surface's ends are its particles' positions). A plain surface is
// fixed, ignores forces and pushes, and has no mass.

#include <memory>

#include "keltoengine/core/CollisionObject.hpp"
#include "keltoengine/utils/Line.hpp"

namespace keltoengine {

class Surface : public CollisionObject {
  public:
    Line line;
    std::shared_ptr<MyVector> vectorA;
    std::shared_ptr<MyVector> vectorB;
    double radius;
    // Distance between the ends at construction and at every getLength(); not kept current.
    double length;

    Surface(std::shared_ptr<MyVector> a, std::shared_ptr<MyVector> b, double radius = 0);
    // A surface between two points, with end vectors made for it: its own, shared with nothing.
    Surface(const MyVector& a, const MyVector& b, double radius = 0);

    // Whether its end vectors were made for it (the constructor from two points): then nothing
    // but the surface itself holds them, so nothing else can move them. Hand such ends to nobody
    // else; build neighbours that share a joint from shared vectors instead.
    bool ownsEnds() const { return ownsEnds_; }

    // Ends +- radius. Inline and final: the broad phase refreshes every box several times per
    // step.
    void updateBoundingBox() final {
        const MyVector& a = *vectorA;
        const MyVector& b = *vectorB;
        if (a.x < b.x) {
            minX = a.x - radius;
            maxX = b.x + radius;
        } else {
            minX = b.x - radius;
            maxX = a.x + radius;
        }
        if (a.y < b.y) {
            minY = a.y - radius;
            maxY = b.y + radius;
        } else {
            minY = b.y - radius;
            maxY = a.y + radius;
        }
    }
    void thrustPoint(double dx, double dy, const MyVector& point) override;
    void dispose() override;
    // A force at parameter t along the surface; nothing on a plain surface.
    virtual void applyForceAt(const MyVector& force, double t);
    MyVector getVector() const { return line.vector(); }
    // The surface's mass at parameter t; 0 on a plain surface.
    virtual double massOnSurface(double t) const;
    void applyForcePoint(const MyVector& force, const MyVector& point) override;
    void render(DrawingContext& g) override;
    // A push at parameter t along the surface; nothing on a plain surface.
    virtual void thrustAt(double x, double y, double t);
    double getLength();
    // Unit normal of the segment turned towards the point (or the reference point).
    std::optional<MyVector> getNormalAt(const MyVector& point,
                                        const MyVector* reference = nullptr) const override;

  protected:
    Surface(std::shared_ptr<MyVector> a, std::shared_ptr<MyVector> b, double radius,
            ObjectKind kind);

  private:
    bool ownsEnds_ = false;
};

}  // namespace keltoengine

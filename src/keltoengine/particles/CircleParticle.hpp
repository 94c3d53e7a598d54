#pragma once

// The particle kinds built on Particle's Verlet point: circles (the only kind that collides),
// wheels (circles with a spinning rim point that drives them), guide points that no force moves,
// and polygon points kept in a list of their own. Positions and radii are in pixels, speeds in
// pixels per step, angles in degrees as MyVector.hpp sets out. An assembly's lists own its
// particles; a particle's `parent` is a non-owning back-reference to that assembly.

#include "keltoengine/primitives/Particle.hpp"

namespace keltoengine {

// A particle with a radius: the one kind that collides with particles and surfaces.
class CircleParticle : public Particle {
  public:
    double radius;

    CircleParticle(double x, double y, double radius);

    // pos +- radius, grown to cover old +- radius while the swept test is on. Inline and final:
    // the broad phase refreshes every box several times per step.
    void updateBoundingBox() final {
        minX = pos->x - radius;
        maxX = pos->x + radius;
        minY = pos->y - radius;
        maxY = pos->y + radius;
        if (raycast_) growToOld();
    }
    // Stores the radius; the speed limit of modes 1 and 3 is set when the mode is chosen.
    virtual void setRadius(double value);
    // In modes 1 and 3 the speed limit becomes |radius|.
    void setDetectionMode(int mode) override;
    // Unit vector from the centre towards the point.
    std::optional<MyVector> getNormalAt(const MyVector& point,
                                        const MyVector* reference = nullptr) const override;
    // Only the part of the push along the centre-to-point line is applied.
    void thrustPoint(double dx, double dy, const MyVector& point) override;
    void applyForcePoint(const MyVector& force, const MyVector& point) override;
    void solveBoundsCollisions(const BoundingBox& box) override;
    void render(DrawingContext& g) override;

  protected:
    CircleParticle(double x, double y, double radius, ObjectKind kind);
    void growToOld();
    void renderCircle(DrawingContext& g) const;
};

}  // namespace keltoengine

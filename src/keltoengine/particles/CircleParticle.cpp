/*
 * Gives a particle's point a round body: the box, the world bounds and the outline all reach out
 * from the centre by the radius, and pushes at a point are cut down to the centre-to-point
 * direction. Pushes and corrections end in Particle's thrust and applyForce, so the rules there
 * for static particles and axis-aligned parents hold here too. The radius is read afresh at each
 * use, except for the speed limit, which is a copy.
 */
#include "keltoengine/particles/CircleParticle.hpp"

#include <cmath>

#include "keltoengine/collisions/DetectionModes.hpp"
#include "keltoengine/graphics/DrawingContext.hpp"

namespace keltoengine {

CircleParticle::CircleParticle(double x, double y, double r)
    : CircleParticle(x, y, r, ObjectKind::Circle) {}

CircleParticle::CircleParticle(double x, double y, double r, ObjectKind kind)
    : Particle(x, y, kind), radius(r) {
    color = 0x3F82E6;
}

// Only widens, so the box must already stand around pos. With radius 5, pos.x 20 and old.x 8, the
// x range 15 to 25 becomes 3 to 25.
void CircleParticle::growToOld() {
    minX = std::fmin(minX, old.x - radius);
    maxX = std::fmax(maxX, old.x + radius);
    minY = std::fmin(minY, old.y - radius);
    maxY = std::fmax(maxY, old.y + radius);
}

void CircleParticle::setRadius(double value) {
    radius = value;
}

void CircleParticle::setDetectionMode(int mode) {
    Particle::setDetectionMode(mode);
    if (detectionMode_ == DetectionModes::LIMIT_VELOCITY ||
        detectionMode_ == DetectionModes::HYBRID_RAYCAST) {
        setMaxVel(radius);
    }
}

std::optional<MyVector> CircleParticle::getNormalAt(const MyVector& point,
                                                    const MyVector* /*reference*/) const {
    return MyVector{point.x - pos->x, point.y - pos->y}.normalize();
}

void CircleParticle::thrustPoint(double dx, double dy, const MyVector& point) {
    const MyVector n = *getNormalAt(point);
    // Length of the push along the unit normal: with n (1, 0), a push of (3, 4) becomes (3, 0).
    const double s = dx * n.x + dy * n.y;
    thrust(n.x * s, n.y * s);
}

void CircleParticle::applyForcePoint(const MyVector& force, const MyVector& point) {
    const MyVector n = *getNormalAt(point);
    const double s = force.dot(n);
    applyForce(MyVector{n.x * s, n.y * s});
}

void CircleParticle::solveBoundsCollisions(const BoundingBox& box) {
    if (fixed_ || !collidable) return;
    // Only pos is corrected, so the correction also changes the speed. In a box narrower than the
    // circle, the later maximum check wins.
    if (pos->x < box.minX + radius) thrustTo(box.minX + radius, pos->y);
    if (pos->x > box.maxX - radius) thrustTo(box.maxX - radius, pos->y);
    if (pos->y < box.minY + radius) thrustTo(pos->x, box.minY + radius);
    if (pos->y > box.maxY - radius) thrustTo(pos->x, box.maxY - radius);
}

void CircleParticle::render(DrawingContext& g) {
    renderCircle(g);
}

// The polygon over the circle makes rolling visible even without spokes.
void CircleParticle::renderCircle(DrawingContext& g) const {
    const double r = radius < 1 ? 1 : radius;
    g.lineStyle(1, color);
    g.drawCircle(pos->x, pos->y, r);
    // Radius 10 gives 13 corners. The last one falls at a full turn, which closes the outline.
    const int corners = static_cast<int>(radius) + 3 < 3 ? 3 : static_cast<int>(radius) + 3;
    g.moveTo(pos->x, pos->y + r);
    for (int i = 1; i <= corners; ++i) {
        const double a = 2 * std::numbers::pi * i / corners;
        g.lineTo(pos->x + std::sin(a) * r, pos->y + std::cos(a) * r);
    }
}

}  // namespace keltoengine

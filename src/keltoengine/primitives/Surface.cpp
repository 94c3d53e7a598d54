/*
 * Models a fixed, thick line between two end vectors, with a normal for whatever touches it and an
 * outline for drawing. The ends are shared, so the shape follows whoever moves them, while length
 * is a stored value that getLength must refresh. Pushes and forces have no effect here, and the
 * mass reported is 0.
 */
#include "keltoengine/primitives/Surface.hpp"

#include <cmath>
#include <utility>

#include "keltoengine/graphics/DrawingContext.hpp"

namespace keltoengine {

Surface::Surface(std::shared_ptr<MyVector> a, std::shared_ptr<MyVector> b, double r)
    : Surface(std::move(a), std::move(b), r, ObjectKind::Surface) {}

Surface::Surface(const MyVector& a, const MyVector& b, double r)
    : Surface(std::make_shared<MyVector>(a), std::make_shared<MyVector>(b), r) {
    // The ends are fresh copies, so later changes to the caller's vectors do not move this
    // surface.
    ownsEnds_ = true;
}

Surface::Surface(std::shared_ptr<MyVector> a, std::shared_ptr<MyVector> b, double r,
                 ObjectKind kind)
    : CollisionObject(kind, "Surface"), line(a, b), vectorA(a), vectorB(b), radius(r), length(0) {
    fixed_ = true;
    line.getNormal();
    color = 6697779;
    // A derived kind's override is not reached during base construction, so a kind with a
    // different box has to refresh it itself.
    updateBoundingBox();
    getLength();
}

void Surface::thrustPoint(double, double, const MyVector&) {}

void Surface::dispose() {
    CollisionObject::dispose();
}

void Surface::applyForceAt(const MyVector&, double) {}

double Surface::massOnSurface(double) const {
    return 0;
}

void Surface::applyForcePoint(const MyVector& force, const MyVector&) {
    applyForceAt(force, 0);
}

void Surface::render(DrawingContext& g) {
    const MyVector& a = *vectorA;
    const MyVector& b = *vectorB;
    // Offset from the centre line to an edge. For ends (0, 0) and (10, 0) with radius 2, the edges
    // lie at y = 2 and y = -2, and the end circles round them off.
    MyVector o = getVector().getNormal().normalize(1).times(radius);
    g.lineStyle(1, color);
    g.moveTo(a.x, a.y);
    g.lineTo(b.x, b.y);
    g.moveTo(a.x + o.x, a.y + o.y);
    g.lineTo(b.x + o.x, b.y + o.y);
    g.moveTo(a.x - o.x, a.y - o.y);
    g.lineTo(b.x - o.x, b.y - o.y);
    g.drawCircle(a.x, a.y, radius);
    g.drawCircle(b.x, b.y, radius);
}

void Surface::thrustAt(double, double, double) {}

double Surface::getLength() {
    length = vectorA->distanceTo(*vectorB);
    return length;
}

// The side test truncates towards zero, so a point on the line or less than a pixel behind it
// gets the unreversed normal.
std::optional<MyVector> Surface::getNormalAt(const MyVector& point,
                                             const MyVector* reference) const {
    const MyVector& a = *vectorA;
    const MyVector d{vectorB->x - a.x, vectorB->y - a.y};
    MyVector n = MyVector{-d.y, d.x}.normalize();
    // With a reference, the side is judged from it, so a point that has crossed the line still
    // gets the normal of the reference's side.
    const MyVector& p = reference != nullptr ? *reference : point;
    // For a line from (0, 0) to (10, 0), n is (0, 1). A point at y = -3 gives -3 and reverses it;
    // one at y = -0.5 truncates to zero and does not.
    const double s = std::trunc((p.x - a.x) * n.x + (p.y - a.y) * n.y);
    if (s < 0) n.reverse();
    return n;
}

}  // namespace keltoengine

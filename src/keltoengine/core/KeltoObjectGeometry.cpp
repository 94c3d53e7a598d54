// Boxes, placement, scaling, rotation, picking, debug drawing and disposal of assemblies.

#include <cmath>

#include "keltoengine/core/KeltoObject.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/particles/GuideParticle.hpp"
#include "keltoengine/particles/PolygonParticle.hpp"
#include "keltoengine/primitives/Constraint.hpp"
#include "keltoengine/primitives/Surface.hpp"
#include "keltoengine/utils/Sorter.hpp"

namespace keltoengine {

namespace {

// Treats an assembly as one body by walking its member lists and recursing into child assemblies.
// Boxes are built from the members upward, and the midpoint of the resulting box is the default
// pivot for placement, scaling and rotation. Picking and static sorting depend on current member
// boxes, so they refresh them before comparing. Disposal empties the member lists first and then
// hands over to disposeFeatures().
void widen(CollisionObject& box, const CollisionObject& member) {
    if (member.minX < box.minX) box.minX = member.minX;
    if (member.minY < box.minY) box.minY = member.minY;
    if (member.maxX > box.maxX) box.maxX = member.maxX;
    if (member.maxY > box.maxY) box.maxY = member.maxY;
}

}  // namespace

// Starts from 10000 / -10000 rather than infinities: an empty assembly then has its centre at
// (0, 0), and one whose members all lie beyond x = 10000 still reports minX 10000.
void KeltoObject::updateBoundingBox() {
    // Members spanning x 10 to 30 and 50 to 70 narrow this to minX 10 and maxX 70, so getCenter()
    // gives x = 40.
    minX = minY = 10000;
    maxX = maxY = -10000;
    for (const auto& p : particles) {
        p->updateBoundingBox();
        widen(*this, *p);
    }
    for (const auto& p : polygons) {
        p->updateBoundingBox();
        widen(*this, *p);
    }
    for (const auto& s : surfaces) {
        s->updateBoundingBox();
        widen(*this, *s);
    }
    for (const auto& k : keltoObjects) {
        // A child must refresh its own box before it is read. An empty child reports 10000 /
        // -10000, which cannot widen this box because its edges start at those same values.
        k->updateBoundingBox();
        widen(*this, *k);
    }
}

MyVector KeltoObject::getCenter() {
    updateBoundingBox();
    // This is the middle of the box, not an average of the members: one distant particle shifts it
    // as much as a whole cluster would.
    return {(minX + maxX) / 2, (minY + maxY) / 2};
}

void KeltoObject::setCenter(double x, double y, bool useThrust) {
    const MyVector c = getCenter();
    if (useThrust) {
        // Thrust does nothing on a static or inactive assembly and may be handed to an
        // axis-aligned parent; move() has neither rule and shifts just this assembly.
        thrust(x - c.x, y - c.y);
    } else {
        move(x - c.x, y - c.y);
    }
}

void KeltoObject::move(double dx, double dy, bool recursive) {
    for (const auto& p : particles) p->move(dx, dy);
    for (const auto& g : guides) g->move(dx, dy);
    for (const auto& p : polygons) p->move(dx, dy);
    if (recursive)
        for (const auto& k : keltoObjects) k->move(dx, dy, true);
}

// Sizes (radii, lengths) follow only a uniform scale; a stretch along one axis moves the
// members but keeps every radius and rest length.
void KeltoObject::scale(double sx, double sy, bool flip, std::optional<MyVector> centre) {
    const MyVector c = centre ? *centre : getCenter();
    // Absolute values let a mirror count as uniform and keep radii from turning negative: (-2, 2)
    // gives k = 2, while (2, 1) gives k = 1.
    const double k = std::fabs(sx) == std::fabs(sy) ? std::fabs(sx) : 1;
    for (const auto& p : particles) {
        // With the centre at 50 and a particle at 70, sx = 2 puts it at 90 and sx = -1 mirrors it
        // to 30.
        p->setPosition(c.x + (p->pos->x - c.x) * sx, c.y + (p->pos->y - c.y) * sy);
        p->setRadius(p->radius * k);
    }
    for (const auto& g : guides) {
        g->setPosition(c.x + (g->pos->x - c.x) * sx, c.y + (g->pos->y - c.y) * sy);
    }
    for (const auto& con : constraints) {
        // Angular limits do not depend on size, so k is not applied to them; a mirror does reverse
        // their sense, which is what flip is for.
        if (con->isAngular()) {
            if (flip) con->flip();
        } else if (con->restLength() == -1) {
            // A rest length of exactly -1 is left alone and the two limits are scaled instead,
            // each one only if positive: with k = 2, a min of 20 becomes 40 and a max of -1 stays
            // -1.
            if (con->min() > 0) con->min(con->min() * k);
            if (con->max() > 0) con->max(con->max() * k);
        } else {
            // One shared factor keeps these entries in their order, so the list needs no new sort.
            con->restLength(con->restLength() * k);
        }
    }
    for (const auto& s : surfaces) s->radius *= k;
    // Children get this pivot rather than their own centres, otherwise each would scale in place
    // and the gaps between them would not change.
    for (const auto& child : keltoObjects) child->scale(sx, sy, flip, c);
}

// Only pos turns, not old: the turn becomes each particle's velocity, as a rotation by thrust.
void KeltoObject::rotateAll(double degrees, std::optional<MyVector> centre) {
    // Fixed before the first turn, since turning particles changes the box that the default centre
    // comes from.
    const MyVector c = centre ? *centre : getCenter();
    const auto turn = [&](Particle& p) {
        MyVector r{p.pos->x - c.x, p.pos->y - c.y};
        // A particle straight right of the centre has bearing 90; adding 90 gives 180, straight
        // below it, at the same distance.
        r.setAngle(r.getAngle() + degrees);
        p.pos->setPos(c.x + r.x, c.y + r.y);
    };
    for (const auto& p : particles) turn(*p);
    for (const auto& g : guides) turn(*g);
}

// The walk relies on particles being in ascending minX (the broad phase keeps them so) and stops
// at the first one that starts right of the reach.
std::shared_ptr<CircleParticle> KeltoObject::pickParticle(double x, double y, double reach) {
    if (particles.empty() && keltoObjects.empty()) return nullptr;
    std::shared_ptr<CircleParticle> best;
    const MyVector point{x, y};
    for (const auto& p : particles) {
        p->updateBoundingBox();
        // With x = 100 and reach 5, a particle whose minX is 106 ends the walk.
        if (x + reach < p->minX) break;
        if (point.distanceTo(*p->pos) < p->radius + reach) {
            // The smallest particle under the point wins, so one lying on top of a larger one can
            // still be picked. On equal radii the earlier find stays, and an assembly's own
            // particle beats a child's.
            if (!best || p->radius < best->radius) best = p;
        }
    }
    for (const auto& k : keltoObjects) {
        auto found = k->pickParticle(x, y, reach);
        if (found && (!best || found->radius < best->radius)) best = std::move(found);
    }
    return best;
}

void KeltoObject::makeStatic() {
    CollisionObject::makeStatic();
    staticUpdate();
    for (const auto& p : particles) p->makeStatic();
    for (const auto& g : guides) g->makeStatic();
    for (const auto& s : surfaces) s->makeStatic();
    for (const auto& p : polygons) p->makeStatic();
    // Each child sorts its own lists through this call, as staticUpdate() does not descend.
    for (const auto& k : keltoObjects) k->makeStatic();
}

// Static assemblies are sorted once here; the broad phase never re-sorts a fixed assembly.
void KeltoObject::staticUpdate() {
    // The sorts compare box edges, so the boxes must be current before the first one runs.
    updateBoundingBox();
    Sorter::bubbleSort(particles, Sorter::collidableObjectSorter<std::shared_ptr<CircleParticle>>);
    Sorter::bubbleSort(surfaces, Sorter::collidableObjectSorter<std::shared_ptr<Surface>>);
    Sorter::bubbleSort(polygons, Sorter::collidableObjectSorter<std::shared_ptr<PolygonParticle>>);
    updateBoundingBox();
}

void KeltoObject::render(DrawingContext& g) {
    // The order is back to front: children lie beneath this assembly's own members.
    renderKeltoObjects(g);
    renderParticles(g);
    renderGuides(g);
    renderConstraints(g);
    renderSurfaces(g);
    renderPolygons(g);
    renderMagnets(g);
}

namespace {

template <class List>
void renderList(const List& list, DrawingContext& g, bool boxes) {
    for (const auto& m : list) {
        m->render(g);
        if (boxes) m->renderBoundingBox(g);
    }
}

}  // namespace

void KeltoObject::renderKeltoObjects(DrawingContext& g) {
    renderList(keltoObjects, g, renderBoundingBoxes);
}

void KeltoObject::renderParticles(DrawingContext& g) {
    renderList(particles, g, renderBoundingBoxes);
    renderContainers(g);
}

void KeltoObject::renderGuides(DrawingContext& g) {
    renderList(guides, g, renderBoundingBoxes);
}

void KeltoObject::renderConstraints(DrawingContext& g) {
    for (const auto& c : constraints) c->render(g);
}

void KeltoObject::renderSurfaces(DrawingContext& g) {
    renderList(surfaces, g, renderBoundingBoxes);
}

void KeltoObject::renderPolygons(DrawingContext& g) {
    renderList(polygons, g, renderBoundingBoxes);
}

void KeltoObject::dispose() {
    CollisionObject::dispose();
    // Every list is walked in full before any is cleared, so members can still reach one another
    // through their shared pointers while they are being disposed of.
    for (const auto& p : particles) p->dispose();
    for (const auto& g : guides) g->dispose();
    for (const auto& c : constraints) c->dispose();
    for (const auto& s : surfaces) s->dispose();
    for (const auto& k : keltoObjects) k->dispose();
    particles.clear();
    guides.clear();
    constraints.clear();
    surfaces.clear();
    keltoObjects.clear();
    disposeFeatures();
    bounds_.reset();
}

}  // namespace keltoengine

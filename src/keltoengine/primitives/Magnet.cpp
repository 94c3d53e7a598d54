/*
 * Turns one signed strength into forces on particles. integrate() fixes the step's strength in
 * realForce and picks the group or the parent as target; the two helpers then walk down to single
 * objects, whose pointForce applies the pull. The position is a shared vector, so the magnet
 * follows whatever moves it.
 */
#include "keltoengine/primitives/Magnet.hpp"

#include "keltoengine/core/KeltoObject.hpp"
#include "keltoengine/graphics/DrawingContext.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/particles/PolygonParticle.hpp"
#include "keltoengine/primitives/Surface.hpp"

namespace keltoengine {

Magnet::Magnet(double force, std::shared_ptr<MyVector> pos, KeltoObject* parent)
    : parent(parent), force(force), pos(std::move(pos)) {}

void Magnet::integrate(double dt) {
    if (!active || !pos) return;
    // Negated because Particle::pointForce pushes away for a positive strength. With force 10, dt
    // 1 and a particle 5 pixels to the magnet's left, the particle gets 5 * 10 / 25 = 2 to the
    // right.
    realForce = -force * dt;
    if (!magnetGroup) {
        if (parent != nullptr) actOnAssembly(*parent);
        return;
    }
    for (const auto& member : *magnetGroup) {
        if (!member) continue;
        if (member->isAssembly())
            actOnAssembly(static_cast<KeltoObject&>(*member));
        else if (member->isParticle())
            actOnParticle(static_cast<Particle&>(*member));
    }
}

void Magnet::actOnParticle(Particle& particle) {
    // Compares pointers, not coordinates: another particle that merely sits on the same spot is
    // still acted on.
    if (particle.pos == pos || !particle.magnetic || particle.fixed()) return;
    particle.pointForce(*pos, realForce);
}

void Magnet::actOnAssembly(KeltoObject& assembly) {
    for (const auto& p : assembly.particles) actOnParticle(*p);
    for (const auto& p : assembly.polygons) actOnParticle(*p);
    // Surfaces are offered the force too; the plain kinds ignore it.
    for (const auto& s : assembly.surfaces) {
        if (!s->magnetic || s->fixed() || s->vectorA == pos || s->vectorB == pos) continue;
        s->pointForce(*pos, realForce);
    }
    if (!recursive) return;
    // Only child assemblies are tested here, not the one handed in by integrate(); skipping a
    // child skips everything below it.
    for (const auto& k : assembly.keltoObjects)
        if (k->magnetic && !k->fixed()) actOnAssembly(*k);
}

void Magnet::setMagnetGroup(std::vector<std::shared_ptr<CollisionObject>> group) {
    magnetGroup = std::move(group);
}

void Magnet::attachToVector(std::shared_ptr<MyVector> vector) {
    pos = std::move(vector);
}

void Magnet::attachToObject(const std::shared_ptr<Particle>& particle) {
    // Null leaves the magnet at its present position.
    if (particle) pos = particle->pos;
}

void Magnet::setPosition(double x, double y) {
    // A fresh vector instead of a write into the old one, which may be a particle's own position:
    // the magnet stops following it and the particle stays put.
    pos = std::make_shared<MyVector>(x, y);
}

void Magnet::render(DrawingContext& g) {
    if (!pos) return;
    const double x = pos->x;
    const double y = pos->y;
    g.lineStyle(1, 0x0000FF);
    g.moveTo(x - 10, y);
    g.lineTo(x + 10, y);
    g.moveTo(x, y - 10);
    g.lineTo(x, y + 10);
    g.moveTo(x - 5, y - 5);
    g.lineTo(x + 5, y + 5);
    g.moveTo(x + 5, y - 5);
    g.lineTo(x - 5, y + 5);
}

void Magnet::unload() {
    // Keeps the magnet alive through dispose() if the parent's list held the last reference.
    std::shared_ptr<Magnet> keep;
    if (parent != nullptr) keep = parent->removeMagnet(this);
    dispose();
}

void Magnet::dispose() {
    parent = nullptr;
    pos.reset();
    magnetGroup.reset();
}

}  // namespace keltoengine

// Containers, magnets and display attachers of an assembly: membership, factories, and the
// walks that the step, the drawing and the disposal of an assembly call.
//
// The walks go by index so that nothing allocates in a steady step.

#include "keltoengine/constraints/SpringConstraint.hpp"
#include "keltoengine/containers/CircleContainer.hpp"
#include "keltoengine/containers/WheelContainer.hpp"
#include "keltoengine/core/KeltoObject.hpp"
#include "keltoengine/graphics/ConstraintAttacher.hpp"
#include "keltoengine/graphics/DisplayAttacher.hpp"
#include "keltoengine/graphics/DisplayAttacher2.hpp"
#include "keltoengine/graphics/DisplayAttacher3.hpp"
#include "keltoengine/graphics/ParticleAttacher.hpp"
#include "keltoengine/graphics/SurfaceAttacher.hpp"
#include "keltoengine/graphics/WheelAttacher.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/particles/WheelParticle.hpp"
#include "keltoengine/primitives/KeltoContainer.hpp"
#include "keltoengine/primitives/Magnet.hpp"
#include "keltoengine/primitives/Surface.hpp"
#include "keltoengine/utils/ArrayUtils.hpp"

namespace keltoengine {

// --- Magnets -------------------------------------------------------------------------------

std::shared_ptr<Magnet> KeltoObject::newMagnet(double force, double x, double y) {
    // The position vector is created here, so at this point the magnet is its sole holder and no
    // particle or anchor moves it.
    return addMagnet(std::make_shared<Magnet>(force, std::make_shared<MyVector>(x, y)));
}

std::shared_ptr<Magnet> KeltoObject::addMagnet(std::shared_ptr<Magnet> magnet) {
    // Refusing null here lets the walks below call through the entries of the list without a
    // check.
    if (!magnet) return nullptr;
    // The back pointer is raw, so it has to be cleared whenever the magnet leaves: removeMagnet
    // and disposeFeatures are the two places here that take magnets out. The list is not searched
    // first, so add a magnet once; a second entry would be integrated twice in a step.
    magnet->parent = this;
    magnets.push_back(magnet);
    return magnet;
}

std::shared_ptr<Magnet> KeltoObject::removeMagnet(Magnet* magnet, bool dispose) {
    // The local shared pointer keeps the magnet alive through the rest of the method, even if the
    // list held the last reference. An empty result ends the call before the parent of a magnet
    // that is not in this list can be touched.
    std::shared_ptr<Magnet> entry = ArrayUtils::popItem(magnets, magnet);
    if (!entry) return nullptr;
    entry->parent = nullptr;
    // Disposal is optional so that a magnet can be moved to another assembly: pass false, then
    // give the returned pointer to that assembly's addMagnet.
    if (dispose) entry->dispose();
    return entry;
}

// --- Containers ----------------------------------------------------------------------------

std::shared_ptr<CircleContainer> KeltoObject::newCircleContainer(double x, double y, double radius,
                                                                 bool innerDynamics) {
    return addContainer(std::make_shared<CircleContainer>(x, y, radius, innerDynamics));
}

std::shared_ptr<WheelContainer> KeltoObject::newWheelContainer(double x, double y, double radius,
                                                               bool innerDynamics) {
    return addContainer(std::make_shared<WheelContainer>(x, y, radius, innerDynamics));
}

// The shell joins this assembly's own lists, so it falls, collides and reacts like any member.
void KeltoObject::insertContainer(const std::shared_ptr<KeltoContainer>& container) {
    // The container is dereferenced at once, so it must not be null. From here its shell is
    // reached through two routes: the member lists move and collide it, while the containers list
    // runs and draws what is inside.
    addObject(container->collisionObject);
    container->parent = this;
    containers.push_back(container);
}

std::shared_ptr<KeltoContainer> KeltoObject::removeContainer(KeltoContainer* container,
                                                             bool dispose) {
    std::shared_ptr<KeltoContainer> entry = ArrayUtils::popItem(containers, container);
    if (!entry) return nullptr;
    // Undoes the addObject call of insertContainer. Without it the shell would stay a member and
    // go on colliding after its container had left. The test covers a container that has no shell.
    if (entry->collisionObject) removeObject(entry->collisionObject.get());
    entry->parent = nullptr;
    // Runs last, when the container is already out of both lists and has no parent, so nothing in
    // this assembly can still step or draw it.
    if (dispose) entry->dispose();
    return entry;
}

// --- Display attachers ---------------------------------------------------------------------

std::shared_ptr<DisplayAttacher> KeltoObject::newDisplayAttacher(
    std::shared_ptr<AttachableDisplay> display, std::shared_ptr<MyVector> anchor, double xOffset,
    double yOffset) {
    // The anchor is shared, not copied, so the attacher can follow a vector that a particle or
    // other owner keeps changing in place. The factories below rely on the same sharing.
    return addDisplayAttacher(
        std::make_shared<DisplayAttacher>(std::move(display), std::move(anchor), xOffset, yOffset));
}

std::shared_ptr<DisplayAttacher2> KeltoObject::newDisplayAttacher2(
    std::shared_ptr<AttachableDisplay> display, std::shared_ptr<MyVector> anchor,
    std::shared_ptr<MyVector> anchor2, double offset, double multiplier) {
    return addDisplayAttacher(std::make_shared<DisplayAttacher2>(
        std::move(display), std::move(anchor), std::move(anchor2), offset, multiplier));
}

std::shared_ptr<DisplayAttacher3> KeltoObject::newDisplayAttacher3(
    std::shared_ptr<AttachableDisplay> display, std::shared_ptr<MyVector> anchor,
    std::shared_ptr<MyVector> anchor2, std::shared_ptr<MyVector> anchor3, double offset,
    double multiplier) {
    return addDisplayAttacher(std::make_shared<DisplayAttacher3>(
        std::move(display), std::move(anchor), std::move(anchor2), std::move(anchor3), offset,
        multiplier));
}

std::shared_ptr<ParticleAttacher> KeltoObject::newParticleAttacher(
    std::shared_ptr<AttachableDisplay> display, std::shared_ptr<Particle> particle, double xOffset,
    double yOffset) {
    return addDisplayAttacher(
        std::make_shared<ParticleAttacher>(std::move(display), particle, xOffset, yOffset));
}

std::shared_ptr<WheelAttacher> KeltoObject::newWheelAttacher(
    std::shared_ptr<AttachableDisplay> display, std::shared_ptr<WheelParticle> wheel, double offset,
    double multiplier) {
    return addDisplayAttacher(
        std::make_shared<WheelAttacher>(std::move(display), std::move(wheel), offset, multiplier));
}

std::shared_ptr<SurfaceAttacher> KeltoObject::newSurfaceAttacher(
    std::shared_ptr<AttachableDisplay> display, std::shared_ptr<Surface> surface, double offset,
    double multiplier) {
    return addDisplayAttacher(
        std::make_shared<SurfaceAttacher>(std::move(display), surface, offset, multiplier));
}

std::shared_ptr<ConstraintAttacher> KeltoObject::newConstraintAttacher(
    std::shared_ptr<AttachableDisplay> display, std::shared_ptr<SpringConstraint> spring,
    double offset, double multiplier) {
    return addDisplayAttacher(
        std::make_shared<ConstraintAttacher>(std::move(display), spring, offset, multiplier));
}

void KeltoObject::insertDisplayAttacher(const std::shared_ptr<DisplayAttacher>& attacher) {
    // A null attacher is dropped silently, which keeps the list free of empty entries for
    // updateAttachers and disposeFeatures.
    if (!attacher) return;
    attacher->parent = this;
    displayAttachers.push_back(attacher);
}

std::shared_ptr<DisplayAttacher> KeltoObject::removeDisplayAttacher(DisplayAttacher* attacher) {
    // Unlike the removal of magnets and containers, this has no dispose option: the attacher comes
    // back detached but intact, and the caller decides whether to dispose of it or add it
    // elsewhere.
    std::shared_ptr<DisplayAttacher> entry = ArrayUtils::popItem(displayAttachers, attacher);
    if (entry) entry->parent = nullptr;
    return entry;
}

// --- The step, drawing and disposal --------------------------------------------------------

// Integration phase, after the thrusts and before the particles.
void KeltoObject::integrateMagnets(double dt) {
    // The size is read again on each turn, so a magnet added during the walk is integrated in the
    // same step, even if the list reallocates. Removing an entry at or before i shifts the next
    // one into its place, and this walk then passes over that one until the next step.
    for (std::size_t i = 0; i < magnets.size(); ++i) magnets[i]->integrate(dt);
}

// Integration phase, after the child assemblies: each container runs its own small world.
void KeltoObject::integrateContainers(double dt) {
    for (std::size_t i = 0; i < containers.size(); ++i) containers[i]->integrate(dt);
}

// After the relaxation loop: whatever the holder's passes did to the shells, the contents end
// the step inside them.
void KeltoObject::solveContainment() {
    // solve() calls this once, after all relaxation iterations and before the reactions. Moving it
    // ahead of relax() would let a later pass shift a shell after its contents had been fitted.
    for (std::size_t i = 0; i < containers.size(); ++i) containers[i]->solveContainment(true);
}

void KeltoObject::updateAttachers() {
    // Attachers run in the order they were added. updateDisplays() calls this before it descends
    // to the children, so an assembly's own displays are updated ahead of theirs.
    for (std::size_t i = 0; i < displayAttachers.size(); ++i) displayAttachers[i]->update();
}

void KeltoObject::renderContainers(DrawingContext& g) {
    // Called from renderParticles() once the particles are drawn, so the contents of a container
    // appear above them and below the guides.
    for (std::size_t i = 0; i < containers.size(); ++i) containers[i]->render(g);
}

void KeltoObject::renderMagnets(DrawingContext& g) {
    // render() calls this last, which puts magnets on top of the other members.
    for (std::size_t i = 0; i < magnets.size(); ++i) magnets[i]->render(g);
}

// The shells went with the particles; the containers are only let go, but must not keep
// pointing at this assembly.
void KeltoObject::disposeFeatures() {
    // These are range loops, so a dispose() called here must not add to or remove from the list
    // being walked. That is why entries are disposed of first and the lists are cleared in one go
    // afterwards.
    for (const auto& m : magnets) m->dispose();
    for (const auto& a : displayAttachers) a->dispose();
    // Others may still share a container after the list lets go of it, and its raw parent pointer
    // would otherwise outlive this assembly.
    for (const auto& c : containers) c->parent = nullptr;
    magnets.clear();
    displayAttachers.clear();
    containers.clear();
}

}  // namespace keltoengine

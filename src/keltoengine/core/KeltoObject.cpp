// Membership, factories and attribute propagation of assemblies.

#include "keltoengine/core/KeltoObject.hpp"

#include <cmath>
#include <utility>

#include "keltoengine/collisions/SweepContext.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/particles/GuideParticle.hpp"
#include "keltoengine/particles/PolygonParticle.hpp"
#include "keltoengine/particles/WheelParticle.hpp"
#include "keltoengine/primitives/Constraint.hpp"
#include "keltoengine/primitives/Surface.hpp"
#include "keltoengine/surfaces/DynamicSurface.hpp"
#include "keltoengine/utils/ArrayUtils.hpp"
#include "keltoengine/utils/Sorter.hpp"

namespace keltoengine {

// Builds an assembly's member lists and keeps the links between the assembly and its members
// consistent. The member factories funnel through addObject into addMember, which runs initChild
// and then files the object by kind; removeObject reverses the filing and the parent links.
// Attributes reach members in two ways: initChild copies the assembly's current values when a
// member joins, and the setters overwrite members already present. Most setters also store the
// value on the assembly, so that later members receive it too. Constraints and thrusts have their
// own lists and bypass initChild.
KeltoObject::KeltoObject(KeltoObject* parentAssembly)
    : CollisionObject(ObjectKind::Assembly, "CollidableObject") {
    parent = parentAssembly;
}

// Members can outlive their assembly (a caller may still hold one); they must not keep a
// pointer to an assembly that is gone.
KeltoObject::~KeltoObject() {
    // Clears a parent pointer only when it still names this assembly, since a member may have been
    // given another parent in the meantime. A wheel's rim is a separate object with its own parent
    // pointer, so it needs the same check. The lists are still intact here because a destructor's
    // body runs before the fields are destroyed.
    const auto release = [this](CollisionObject& member) {
        if (member.parent == this) member.parent = nullptr;
        if (member.isWheel()) {
            auto& rim = *static_cast<WheelParticle&>(member).rim;
            if (rim.parent == this) rim.parent = nullptr;
        }
    };
    for (const auto& p : particles) release(*p);
    for (const auto& g : guides) release(*g);
    for (const auto& s : surfaces) release(*s);
    for (const auto& p : polygons) release(*p);
    for (const auto& k : keltoObjects) release(*k);
    for (const auto& c : constraints) {
        if (c->parent == this) c->parent = nullptr;
    }
}

std::shared_ptr<CircleParticle> KeltoObject::newCircleParticle(double x, double y, double radius) {
    return addObject(std::make_shared<CircleParticle>(x, y, radius));
}

std::shared_ptr<WheelParticle> KeltoObject::newWheelParticle(double x, double y, double radius) {
    return addObject(std::make_shared<WheelParticle>(x, y, radius));
}

std::shared_ptr<GuideParticle> KeltoObject::newGuideParticle(double x, double y) {
    return addObject(std::make_shared<GuideParticle>(x, y));
}

std::shared_ptr<Surface> KeltoObject::newSurface(std::shared_ptr<MyVector> vectorA,
                                                 std::shared_ptr<MyVector> vectorB, double radius) {
    return addObject(std::make_shared<Surface>(std::move(vectorA), std::move(vectorB), radius));
}

std::shared_ptr<Surface> KeltoObject::newSurface(const MyVector& a, const MyVector& b,
                                                 double radius) {
    return addObject(std::make_shared<Surface>(a, b, radius));
}

std::shared_ptr<DynamicSurface> KeltoObject::newDynamicSurface(std::shared_ptr<Particle> particleA,
                                                               std::shared_ptr<Particle> particleB,
                                                               double radius) {
    return addObject(
        std::make_shared<DynamicSurface>(std::move(particleA), std::move(particleB), radius));
}

// The child is constructed with a null parent; initChild sets it on the way through addObject,
// along with the inherited attributes.
std::shared_ptr<KeltoObject> KeltoObject::newKeltoObject() {
    return addObject(std::make_shared<KeltoObject>());
}

// The returned pointer is the very entry in the list, so writing to the vector later changes the
// force this assembly applies.
std::shared_ptr<MyVector> KeltoObject::newThrust(double x, double y) {
    return addThrust(std::make_shared<MyVector>(x, y));
}

// The order matters: modes, magnetic and material first, then the assembly's own friction,
// bounce and traction override what the material set. The game relies on it (a world in
// physical mode hands physical reactions and the default attributes to everything added).
void KeltoObject::initChild(CollisionObject& object) {
    object.parent = this;
    // Parent and static state are set whatever inheritAttributesOnAdd says; the flag covers just
    // the block below.
    if (static_) object.makeStatic();
    if (object.isWheel()) static_cast<WheelParticle&>(object).rim->parent = this;
    if (inheritAttributesOnAdd) {
        object.setDetectionMode(detectionMode_);
        object.setReactionMode(reactionMode_);
        object.magnetic = magnetic;
        if (material_) object.setMaterial(*material_);
        object.friction = friction;
        object.bounce = bounce;
        object.traction = traction;
        if (object.isAssembly()) static_cast<KeltoObject&>(object).drag = drag;
    }
    // Comes last so that the hook sees the parent and the final attributes.
    object.onInit();
}

bool KeltoObject::addMember(const std::shared_ptr<CollisionObject>& object) {
    // Runs before the kind is examined, so an object that ends in the default case has its parent
    // set although no list holds it.
    initChild(*object);
    switch (object->kind()) {
        case ObjectKind::Guide:
            guides.push_back(std::static_pointer_cast<GuideParticle>(object));
            break;
        case ObjectKind::Wheel:
        case ObjectKind::Circle:
            particles.push_back(std::static_pointer_cast<CircleParticle>(object));
            break;
        case ObjectKind::Polygon:
            polygons.push_back(std::static_pointer_cast<PolygonParticle>(object));
            break;
        case ObjectKind::Surface:
        case ObjectKind::DynamicSurface:
            surfaces.push_back(std::static_pointer_cast<Surface>(object));
            break;
        case ObjectKind::Assembly:
            keltoObjects.push_back(std::static_pointer_cast<KeltoObject>(object));
            break;
        default:
            return false;
    }
    // Collision passes against other assemblies neither refresh nor re-sort the lists of a fixed
    // assembly, so a static one has to restore its box and its minX order at each addition.
    if (static_) staticUpdate();
    return true;
}

std::shared_ptr<CollisionObject> KeltoObject::removeObject(CollisionObject* object, bool dispose) {
    if (object == nullptr) return nullptr;
    std::shared_ptr<CollisionObject> entry;
    switch (object->kind()) {
        case ObjectKind::Guide:
            entry = ArrayUtils::popItem(guides, object);
            break;
        case ObjectKind::Wheel:
        case ObjectKind::Circle:
            entry = ArrayUtils::popItem(particles, object);
            break;
        case ObjectKind::Polygon:
            entry = ArrayUtils::popItem(polygons, object);
            break;
        case ObjectKind::Surface:
        case ObjectKind::DynamicSurface:
            entry = ArrayUtils::popItem(surfaces, object);
            break;
        case ObjectKind::Assembly:
            entry = ArrayUtils::popItem(keltoObjects, object);
            break;
        default:
            // Leaves before the parent is touched, so an object of a kind without a list stays as
            // it was.
            return nullptr;
    }
    // An object that was not listed is looked up through its own shared ownership. The result
    // stays null if no shared_ptr owns it. Holding the entry here also keeps a listed object alive
    // through the dispose call below.
    if (!entry) entry = object->weak_from_this().lock();
    object->parent = nullptr;
    // The rim reads its assembly's drag; a removed wheel's rim must not keep that assembly.
    if (object->isWheel()) static_cast<WheelParticle*>(object)->rim->parent = nullptr;
    if (dispose) object->dispose();
    return entry;
}

void KeltoObject::insertConstraint(const std::shared_ptr<Constraint>& constraint) {
    // Appending and then sorting restores the order: with rest lengths 10 and 30 listed, adding 20
    // gives 10, 30, 20 and then 10, 20, 30. Positions can therefore shift on every insertion.
    constraints.push_back(constraint);
    constraint->parent = this;
    Sorter::bubbleSort(constraints, Sorter::constraintSorter<std::shared_ptr<Constraint>>);
}

std::shared_ptr<Constraint> KeltoObject::removeConstraint(Constraint* constraint, bool dispose) {
    if (constraint == nullptr) return nullptr;
    // The local entry keeps a listed constraint alive for the next lines; for one that is not
    // listed, the caller must hold it.
    std::shared_ptr<Constraint> entry = ArrayUtils::popItem(constraints, constraint);
    constraint->parent = nullptr;
    if (dispose) constraint->dispose();
    // A constraint can ask for its own removal from inside its solve call. If the caller drops the
    // returned pointer, this extra reference stops the object from being destroyed while its
    // method is still running.
    if (entry && solvingConstraints_) retired_.push_back(entry);
    return entry;
}

std::shared_ptr<MyVector> KeltoObject::addThrust(std::shared_ptr<MyVector> vector) {
    if (!vector) return nullptr;
    thrusts.push_back(vector);
    return vector;
}

std::shared_ptr<MyVector> KeltoObject::removeThrust(const MyVector* vector) {
    return ArrayUtils::popItem(thrusts, vector);
}

namespace {

// Calls f on every particle, surface and polygon: the members that carry surface attributes.
template <class F>
void forEachBody(KeltoObject& a, F&& f) {
    // Guides and child assemblies are left out; the setters reach children through their own
    // recursion. The callback must not add or remove members, because that would invalidate these
    // loops.
    for (const auto& p : a.particles) f(*p);
    for (const auto& s : a.surfaces) f(*s);
    for (const auto& p : a.polygons) f(*p);
}

}  // namespace

// Without recursive, child assemblies and their members keep their values.
void KeltoObject::setFriction(double value, bool recursive) {
    friction = value;
    forEachBody(*this, [value](CollisionObject& o) { o.friction = value; });
    if (recursive)
        for (const auto& k : keltoObjects) k->setFriction(value, true);
}

void KeltoObject::setBounce(double value, bool recursive) {
    bounce = value;
    forEachBody(*this, [value](CollisionObject& o) { o.bounce = value; });
    if (recursive)
        for (const auto& k : keltoObjects) k->setBounce(value, true);
}

// With an assembly traction of 0.2, setTraction(0.8) gives present members 0.8, while a member
// that joins later and inherits attributes gets 0.2.
void KeltoObject::setTraction(double value, bool recursive) {
    forEachBody(*this, [value](CollisionObject& o) { o.traction = value; });
    if (recursive)
        for (const auto& k : keltoObjects) k->setTraction(value, true);
}

void KeltoObject::setMagnetic(bool value, bool recursive) {
    magnetic = value;
    forEachBody(*this, [value](CollisionObject& o) { o.magnetic = value; });
    if (recursive)
        for (const auto& k : keltoObjects) k->setMagnetic(value, true);
}

// Guides are included here, unlike in the attribute setters. Nothing is stored on the assembly, so
// members added afterwards are not fixed by an earlier call.
void KeltoObject::setFixed(bool value, bool recursive) {
    for (const auto& p : particles) p->fix(value);
    for (const auto& g : guides) g->fix(value);
    for (const auto& s : surfaces) s->fix(value);
    for (const auto& p : polygons) p->fix(value);
    if (recursive)
        for (const auto& k : keltoObjects) k->setFixed(value, true);
}

void KeltoObject::setAllReactionModes(int mode, bool recursive) {
    setReactionMode(mode);
    // Reads back what the setter stored, so members and children get the same mode as the assembly
    // even if it differs from the argument.
    const int clamped = reactionMode_;
    forEachBody(*this, [clamped](CollisionObject& o) { o.setReactionMode(clamped); });
    if (recursive)
        for (const auto& k : keltoObjects) k->setAllReactionModes(clamped, true);
}

void KeltoObject::setAllDetectionModes(int mode, bool recursive) {
    setDetectionMode(mode);
    // As with reaction modes, the stored value is what gets handed down.
    const int clamped = detectionMode_;
    forEachBody(*this, [clamped](CollisionObject& o) { o.setDetectionMode(clamped); });
    if (recursive)
        for (const auto& k : keltoObjects) k->setAllDetectionModes(clamped, true);
}

void KeltoObject::setDrag(double value, bool recursive) {
    drag = value;
    // No particle is written, because drag is read from the owning assembly. The recursive flag is
    // merely passed along: setDrag(0.1, false) still reaches grandchildren.
    for (const auto& k : keltoObjects) k->setDrag(value, recursive);
}

}  // namespace keltoengine

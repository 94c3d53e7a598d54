#include "keltoengine/core/CollisionObject.hpp"

#include <algorithm>

#include "keltoengine/core/KeltoObject.hpp"
#include "keltoengine/graphics/DrawingContext.hpp"
#include "keltoengine/materials/MaterialFactory.hpp"

namespace keltoengine {

void CollisionObject::makeStatic() {
    static_ = true;
    fixed_ = true;
}

void CollisionObject::setMaterial(const std::string& materialName) {
    const auto material = MaterialFactory::getMaterial(materialName);
    if (!material) return;
    bounce = material->bounce();
    friction = material->friction();
    traction = material->traction();
    if (material->color() >= 0) color = material->color();
    material_ = materialName;
}

void CollisionObject::setDetectionMode(int mode) {
    mode = std::clamp(mode, 0, 3);
    raycast_ = mode == 2;
    detectionMode_ = mode;
}

void CollisionObject::setReactionMode(int mode) {
    reactionMode_ = std::clamp(mode, 0, 1);
}

void CollisionObject::solveReactions() {
    if (!lastCollision.used && lastCollision.object != nullptr) {
        fireOnCollision();
        fireAfterCollision();
    }
}

void CollisionObject::fireOnCollision() {
    onCollision(lastCollision);
    if (parent != nullptr) parent->fireOnChildCollision(*this);
}

void CollisionObject::fireAfterCollision() {
    afterCollision(lastCollision);
    if (parent != nullptr) parent->fireAfterChildCollision(*this);
}

std::optional<MyVector> CollisionObject::getNormalAt(const MyVector& /*point*/,
                                                     const MyVector* /*reference*/) const {
    return std::nullopt;
}

double CollisionObject::getNormalAngleAt(const MyVector& point) const {
    const auto n = getNormalAt(point);
    return n ? 180 - n->getAngle() : 0;
}

void CollisionObject::thrust(double, double, bool) {}
void CollisionObject::applyForce(const MyVector&, bool) {}
void CollisionObject::pointForce(const MyVector&, double) {}
void CollisionObject::thrustPoint(double, double, const MyVector&) {}
void CollisionObject::applyForcePoint(const MyVector&, const MyVector&) {}
void CollisionObject::render(DrawingContext&) {}
void CollisionObject::onInit() {}
void CollisionObject::onCollision(const CollisionData&) {}
void CollisionObject::afterCollision(const CollisionData&) {}

void CollisionObject::renderBoundingBox(DrawingContext& g) const {
    g.lineStyle(1, 0x00A8FF);
    g.moveTo(minX, minY);
    g.lineTo(maxX, minY);
    g.lineTo(maxX, maxY);
    g.lineTo(minX, maxY);
    g.lineTo(minX, minY);
}

void CollisionObject::unload() {
    // The assembly's list may hold the last reference; keep the object alive to the end.
    const auto self = weak_from_this().lock();
    onUnload();
    if (parent != nullptr) parent->removeObject(this, false);
    dispose();
    afterUnload();
}

void CollisionObject::onUnload() {
    dispatchEvent("beforeUnload");
}
void CollisionObject::afterUnload() {
    dispatchEvent("afterUnload");
}

// With shared ownership, an object releases what it holds when the last owner lets go; what
// dispose must cut is the object's ties to the world (parent, pending contact, material).
// Shared vectors are kept, so a holder that still reads them after disposal reads stale
// numbers rather than freed memory.
void CollisionObject::dispose() {
    lastCollision.dispose();
    material_.reset();
    parent = nullptr;
}

}  // namespace keltoengine

#pragma once

// The base of everything that takes part in collisions: particles, surfaces and assemblies.
// Public fields are the attribute set an assembly hands down to its members (friction 0,
// bounce 0.5, traction 1). Each object owns one reusable contact record, `lastCollision`.
//
// Ownership: objects live in an assembly's lists as std::shared_ptr; `parent` is a non-owning
// back-reference to that assembly. unload() keeps the object alive until it returns even when the
// assembly held the last reference.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "keltoengine/collisions/CollisionData.hpp"
#include "keltoengine/core/EngineObject.hpp"
#include "keltoengine/core/EventSource.hpp"
#include "keltoengine/core/MyVector.hpp"

namespace keltoengine {

class KeltoObject;
class DrawingContext;

// Which concrete family an object belongs to, so that list choice and the solver can branch
// without casts. A derived kind keeps its family's tag (a container's shell is still a Circle).
enum class ObjectKind : std::uint8_t {
    Collidable,
    Particle,
    WheelEdge,
    Circle,
    Wheel,
    Guide,
    Polygon,
    Surface,
    DynamicSurface,
    Assembly,
};

class CollisionObject : public EventSource,
                        public EngineObject,
                        public std::enable_shared_from_this<CollisionObject> {
  public:
    static constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

    double minX = notANumber;
    double minY = notANumber;
    double maxX = notANumber;
    double maxY = notANumber;
    KeltoObject* parent = nullptr;
    CollisionData lastCollision;
    std::string name;
    bool collidable = true;
    bool active = true;
    bool magnetic = true;
    bool dynamicObjectCollisions = false;
    double friction = 0;
    double bounce = 0.5;
    double traction = 1;
    int color = -1;
    bool inheritAttributesOnAdd = true;

    CollisionObject() = default;
    CollisionObject(const CollisionObject&) = delete;
    CollisionObject& operator=(const CollisionObject&) = delete;
    ~CollisionObject() override = default;

    ObjectKind kind() const { return kind_; }
    bool isParticle() const {
        return kind_ == ObjectKind::Particle || kind_ == ObjectKind::WheelEdge ||
               kind_ == ObjectKind::Circle || kind_ == ObjectKind::Wheel ||
               kind_ == ObjectKind::Guide || kind_ == ObjectKind::Polygon;
    }
    bool isCircle() const { return kind_ == ObjectKind::Circle || kind_ == ObjectKind::Wheel; }
    bool isWheel() const { return kind_ == ObjectKind::Wheel; }
    bool isSurface() const {
        return kind_ == ObjectKind::Surface || kind_ == ObjectKind::DynamicSurface;
    }
    bool isAssembly() const { return kind_ == ObjectKind::Assembly; }

    // Refreshes minX..maxY. The base has no shape and leaves them as they are.
    virtual void updateBoundingBox() {}
    // Stored boxes only, not refreshed; touching boxes intersect.
    bool aabbIntersection(const CollisionObject& other) const {
        return !(minX > other.maxX || minY > other.maxY || maxX < other.minX || maxY < other.minY);
    }

    bool fixed() const { return fixed_; }
    // Ignored on a static object.
    void fixed(bool value) {
        if (!static_) fixed_ = value;
    }
    void fix(bool value = true) { fixed(value); }
    // One-way: static and fixed for good.
    virtual void makeStatic();
    bool isStatic() const { return static_; }

    // Copies bounce, friction, traction (and a non-negative colour) from the registered
    // material and remembers its name; an unknown name changes nothing.
    void setMaterial(const std::string& materialName);
    const std::optional<std::string>& getMaterial() const { return material_; }

    // Clamped to 0..3; mode 2 switches the swept test on permanently.
    virtual void setDetectionMode(int mode);
    int getDetectionMode() const { return detectionMode_; }
    // Clamped to 0..1.
    void setReactionMode(int mode);
    int getReactionMode() const { return reactionMode_; }
    bool raycast() const { return raycast_; }
    // "CollidableObject", "Particle" or "Surface".
    const char* type() const { return type_; }

    // Base reaction: fires the two collision hooks for a pending record, without marking it.
    virtual void solveReactions();
    void fireOnCollision();
    void fireAfterCollision();

    // Unit contact normal at a point; nothing for shapes without one.
    virtual std::optional<MyVector> getNormalAt(const MyVector& point,
                                                const MyVector* reference = nullptr) const;
    // 180 minus the bearing of the normal at the point; 0 without a normal.
    double getNormalAngleAt(const MyVector& point) const;

    virtual void thrust(double dx, double dy, bool toParent = true);
    virtual void applyForce(const MyVector& force, bool toParent = true);
    virtual void pointForce(const MyVector& point, double strength);
    virtual void thrustPoint(double dx, double dy, const MyVector& point);
    virtual void applyForcePoint(const MyVector& force, const MyVector& point);
    virtual void render(DrawingContext& g);
    virtual void onInit();
    void renderBoundingBox(DrawingContext& g) const;

    // "beforeUnload", out of the parent assembly, dispose(), "afterUnload".
    void unload() override;
    // Drops the contact, the material name and the parent.
    void dispose() override;

  protected:
    explicit CollisionObject(ObjectKind kind, const char* typeName)
        : kind_(kind), type_(typeName) {}

    virtual void onCollision(const CollisionData& data);
    virtual void afterCollision(const CollisionData& data);
    virtual void onUnload();
    virtual void afterUnload();

    bool fixed_ = false;
    bool static_ = false;
    std::optional<std::string> material_;
    int detectionMode_ = 0;
    int reactionMode_ = 0;
    bool raycast_ = false;

  private:
    ObjectKind kind_ = ObjectKind::Collidable;
    const char* type_ = "CollidableObject";
};

}  // namespace keltoengine

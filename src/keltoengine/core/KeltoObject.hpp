#pragma once

// An assembly: a collision object that owns lists of particles, surfaces, constraints and child
// assemblies (plus containers, magnets, constant forces and display attachers), builds its
// members through the new* factories, hands its attribute set down to members as they are
// added, and moves, pushes, scales, rotates, steps, draws and disposes of them as one. The world
// (KeltoEngine) is the root assembly.
//
// Lists hold std::shared_ptr and are public: callers read them and may remove entries. The
// broad phase re-sorts particles, surfaces, polygons and keltoObjects by minX in place during
// every step, so nobody keeps indices into them. Constraints stay in ascending rest length.
//
// The code is split by concern: KeltoObject.cpp (membership, factories, attributes),
// KeltoObjectGeometry.cpp (boxes, placement, scale, rotate, pick, drawing, disposal),
// KeltoObjectStep.cpp (whole-assembly forces, integrate and the solve order),
// KeltoObjectCollide.cpp (the collision and reaction passes), KeltoObjectConstraints.cpp (the
// constraint factories) and KeltoObjectFeatures.cpp (containers, magnets, display attachers:
// membership, factories and the walks that integrate, solve, update, draw and dispose of them).

#include <memory>
#include <optional>
#include <vector>

#include "keltoengine/core/CollisionObject.hpp"
#include "keltoengine/core/MyVector.hpp"
#include "keltoengine/utils/BoundingBox.hpp"

namespace keltoengine {

class Particle;
class CircleParticle;
class WheelParticle;
class GuideParticle;
class PolygonParticle;
class Surface;
class DynamicSurface;
class Constraint;
class SpringConstraint;
class StickConstraint;
class AngularConstraint;
class KeltoContainer;
class CircleContainer;
class WheelContainer;
class Magnet;
class AttachableDisplay;
class DisplayAttacher;
class DisplayAttacher2;
class DisplayAttacher3;
class ParticleAttacher;
class WheelAttacher;
class SurfaceAttacher;
class ConstraintAttacher;
class SweepContext;

class KeltoObject : public CollisionObject {
  public:
    std::vector<std::shared_ptr<CircleParticle>> particles;  // circles and wheels
    std::vector<std::shared_ptr<GuideParticle>> guides;
    std::vector<std::shared_ptr<Surface>> surfaces;  // surfaces and dynamic surfaces
    std::vector<std::shared_ptr<PolygonParticle>> polygons;
    std::vector<std::shared_ptr<KeltoObject>> keltoObjects;
    std::vector<std::shared_ptr<Constraint>> constraints;  // ascending restLength
    std::vector<std::shared_ptr<KeltoContainer>> containers;
    std::vector<std::shared_ptr<Magnet>> magnets;
    // Constant forces on the whole assembly at every step, held by reference.
    std::vector<std::shared_ptr<MyVector>> thrusts;
    std::vector<std::shared_ptr<DisplayAttacher>> displayAttachers;

    // Members collide with each other.
    bool innerCollisions = true;
    bool renderBoundingBoxes = false;
    // Damping used by member particles' integration.
    double drag = 0;
    // Forces, thrusts and velocities given to a direct member go to the whole assembly.
    bool axisAligned = false;
    // Keep members inside getBounds() (skipped while there are no bounds).
    bool boundsCollisions = false;

    // Stores the parent without joining its lists.
    explicit KeltoObject(KeltoObject* parentAssembly = nullptr);
    ~KeltoObject() override;

    // --- Factories: create, add and return. -------------------------------------------------
    std::shared_ptr<CircleParticle> newCircleParticle(double x, double y, double radius);
    std::shared_ptr<WheelParticle> newWheelParticle(double x, double y, double radius);
    std::shared_ptr<GuideParticle> newGuideParticle(double x, double y);
    std::shared_ptr<Surface> newSurface(std::shared_ptr<MyVector> vectorA,
                                        std::shared_ptr<MyVector> vectorB, double radius = 0);
    // Between two points, with end vectors of its own (Surface::ownsEnds).
    std::shared_ptr<Surface> newSurface(const MyVector& a, const MyVector& b, double radius = 0);
    std::shared_ptr<DynamicSurface> newDynamicSurface(std::shared_ptr<Particle> particleA,
                                                      std::shared_ptr<Particle> particleB,
                                                      double radius = 0);
    std::shared_ptr<KeltoObject> newKeltoObject();
    std::shared_ptr<SpringConstraint> newSpringConstraint(std::shared_ptr<Particle> particleA,
                                                          std::shared_ptr<Particle> particleB,
                                                          double stiffness = 0.5,
                                                          double restLength = -1);
    std::shared_ptr<StickConstraint> newStickConstraint(std::shared_ptr<Particle> particleA,
                                                        std::shared_ptr<Particle> particleB,
                                                        double restLength = -1);
    std::shared_ptr<AngularConstraint> newAngularConstraint(std::shared_ptr<Particle> particleA,
                                                            std::shared_ptr<Particle> particleB,
                                                            std::shared_ptr<Particle> particleC,
                                                            double min = -1, double max = -1);
    std::shared_ptr<MyVector> newThrust(double x, double y);
    // Joins every pair of the current particles: sticks for stiffness 1, springs otherwise.
    void constraintAllParticles(double stiffness = 1, double breakPoint = 0);

    // --- Membership. --------------------------------------------------------------------------
    // Initialises the object as a member (parent, static, inherited attributes, onInit) and
    // files it by kind. Returns it, or null when given nothing or a kind with no list (a plain
    // particle, a wheel rim), which is initialised but not listed.
    template <class T>
    std::shared_ptr<T> addObject(std::shared_ptr<T> object) {
        if (!object) return nullptr;
        return addMember(object) ? std::move(object) : nullptr;
    }
    // Takes the object out of its list, clears its parent, disposes it when asked. Returns the
    // object (shared, so it outlives its list entry), or null when given nothing or a kind with
    // no list. An object not in the list is still released and disposed when asked.
    std::shared_ptr<CollisionObject> removeObject(CollisionObject* object, bool dispose = false);
    // Appends, sets the parent and keeps the list in ascending rest length.
    template <class T>
    std::shared_ptr<T> addConstraint(std::shared_ptr<T> constraint) {
        if (!constraint) return nullptr;
        insertConstraint(constraint);
        return constraint;
    }
    // Returns the removed entry (null when it was not listed). A constraint that removes itself
    // while it is being solved stays alive until the constraint pass is over.
    std::shared_ptr<Constraint> removeConstraint(Constraint* constraint, bool dispose = false);
    std::shared_ptr<MyVector> addThrust(std::shared_ptr<MyVector> vector);
    // Returns the removed entry, or null when it was not listed.
    std::shared_ptr<MyVector> removeThrust(const MyVector* vector);

    // --- Containers, magnets and display attachers (KeltoObjectFeatures.cpp). ---------------
    // A magnet of that force at a new vector (x, y).
    std::shared_ptr<Magnet> newMagnet(double force, double x, double y);
    std::shared_ptr<Magnet> addMagnet(std::shared_ptr<Magnet> magnet);
    std::shared_ptr<Magnet> removeMagnet(Magnet* magnet, bool dispose = false);
    std::shared_ptr<CircleContainer> newCircleContainer(double x, double y, double radius,
                                                        bool innerDynamics = true);
    std::shared_ptr<WheelContainer> newWheelContainer(double x, double y, double radius,
                                                      bool innerDynamics = true);
    // Adds the container's shell with addObject, then lists the container.
    template <class T>
    std::shared_ptr<T> addContainer(std::shared_ptr<T> container) {
        if (!container) return nullptr;
        insertContainer(container);
        return container;
    }
    std::shared_ptr<KeltoContainer> removeContainer(KeltoContainer* container,
                                                    bool dispose = false);
    std::shared_ptr<DisplayAttacher> newDisplayAttacher(std::shared_ptr<AttachableDisplay> display,
                                                        std::shared_ptr<MyVector> anchor,
                                                        double xOffset = 0, double yOffset = 0);
    std::shared_ptr<DisplayAttacher2> newDisplayAttacher2(
        std::shared_ptr<AttachableDisplay> display, std::shared_ptr<MyVector> anchor,
        std::shared_ptr<MyVector> anchor2, double offset = 0, double multiplier = 1);
    std::shared_ptr<DisplayAttacher3> newDisplayAttacher3(
        std::shared_ptr<AttachableDisplay> display, std::shared_ptr<MyVector> anchor,
        std::shared_ptr<MyVector> anchor2, std::shared_ptr<MyVector> anchor3, double offset = 0,
        double multiplier = 1);
    std::shared_ptr<ParticleAttacher> newParticleAttacher(
        std::shared_ptr<AttachableDisplay> display, std::shared_ptr<Particle> particle,
        double xOffset = 0, double yOffset = 0);
    std::shared_ptr<WheelAttacher> newWheelAttacher(std::shared_ptr<AttachableDisplay> display,
                                                    std::shared_ptr<WheelParticle> wheel,
                                                    double offset = 0, double multiplier = 1);
    std::shared_ptr<SurfaceAttacher> newSurfaceAttacher(std::shared_ptr<AttachableDisplay> display,
                                                        std::shared_ptr<Surface> surface,
                                                        double offset = 0, double multiplier = 1);
    std::shared_ptr<ConstraintAttacher> newConstraintAttacher(
        std::shared_ptr<AttachableDisplay> display, std::shared_ptr<SpringConstraint> spring,
        double offset = 0, double multiplier = 1);
    template <class T>
    std::shared_ptr<T> addDisplayAttacher(std::shared_ptr<T> attacher) {
        insertDisplayAttacher(attacher);
        return attacher;
    }
    // Null when it was not listed.
    std::shared_ptr<DisplayAttacher> removeDisplayAttacher(DisplayAttacher* attacher);

    // --- Attributes, handed to members (and child assemblies when recursive). ----------------
    void setFriction(double value, bool recursive = true);
    void setBounce(double value, bool recursive = true);
    // Members only: the assembly keeps the traction it hands to later members.
    void setTraction(double value, bool recursive = true);
    void setMagnetic(bool value, bool recursive = true);
    void setFixed(bool value, bool recursive = true);
    void setAllReactionModes(int mode, bool recursive = true);
    void setAllDetectionModes(int mode, bool recursive = true);
    // Always reaches every child assembly.
    void setDrag(double value, bool recursive = true);
    const std::optional<BoundingBox>& getBounds() const { return bounds_; }
    void setBounds(const BoundingBox& box) { bounds_ = box; }
    int getIterations() const { return iterations_; }
    // Values below 1 store 1.
    void setIterations(int n) { iterations_ = n < 1 ? 1 : n; }

    // --- Geometry and placement. --------------------------------------------------------------
    // The union of the members' boxes, starting from 10000 / -10000 (not infinities).
    void updateBoundingBox() override;
    MyVector getCenter();
    void setCenter(double x, double y, bool useThrust = false);
    // Particles, guides and polygons keep their velocities; surfaces follow their particles.
    void move(double dx, double dy, bool recursive = true);
    // Offsets from the centre times (sx, sy); sizes change only when |sx| == |sy|.
    void scale(double sx, double sy, bool flip = false,
               std::optional<MyVector> centre = std::nullopt);
    // Turns particles and guides about the centre; only pos moves, so the turn is also speed.
    void rotateAll(double degrees, std::optional<MyVector> centre = std::nullopt);
    void flipJoints();
    // The smallest particle within reach of (x, y), here or in a child assembly; null if none.
    std::shared_ptr<CircleParticle> pickParticle(double x, double y, double reach = 0);
    void makeStatic() override;

    // --- Debug drawing. -----------------------------------------------------------------------
    void render(DrawingContext& g) override;
    void renderKeltoObjects(DrawingContext& g);
    void renderParticles(DrawingContext& g);
    void renderGuides(DrawingContext& g);
    void renderConstraints(DrawingContext& g);
    void renderSurfaces(DrawingContext& g);
    void renderPolygons(DrawingContext& g);
    void renderMagnets(DrawingContext& g);

    // Disposes every member and empties its list. Containers are let go without disposal;
    // polygons and thrusts are neither disposed nor dropped (nothing reads a disposed assembly,
    // and it is not used again).
    void dispose() override;

    // --- Whole-assembly forces. ---------------------------------------------------------------
    // With toParent and an axis-aligned parent, each of these goes to the parent instead.
    void thrust(double dx, double dy, bool toParent = true) override;
    void applyForce(const MyVector& force, bool toParent = true) override;
    void setVelocity(const MyVector& velocity, bool toParent = true);
    void pointForce(const MyVector& point, double strength) override;
    void explode(const MyVector& point, double strength, bool recursive = true);
    // This assembly's own particles and guides only; centre defaults to getCenter().
    void rotationalForce(double degrees, std::optional<MyVector> centre = std::nullopt);
    void rotationalThrust(double degrees, std::optional<MyVector> centre = std::nullopt);

    // --- Stepping. ----------------------------------------------------------------------------
    // Thrusts, magnets, particles (and wheel rims), guides, polygons, child assemblies,
    // containers. Nothing when static or inactive.
    virtual void integrate(double dt = 1);
    // Child assemblies first, then `iterations` passes of constraints and collisions, then
    // containment and the reaction pass. Nothing when static or inactive. Without a context the
    // assembly is stepped as a world of its own, with its own sweepContext().
    void solve();
    void solve(SweepContext& context);
    // What the broad phase keeps between sweeps when this assembly is stepped as a world (made on
    // first use): the world's own, shared with no other.
    SweepContext& sweepContext();
    // By position in the list: when a constraint removes itself while solved, the one that moves
    // into its place is skipped for the rest of that pass.
    void solveConstraints();
    // The inner collision pass when innerCollisions, then the bounds pass when boundsCollisions.
    void solveCollisions(SweepContext& context);
    // This assembly's members against another assembly and its whole subtree.
    void solveKeltoObject(SweepContext& context, KeltoObject& other);
    // Member reactions of particles and surfaces, then every child assembly's.
    void solveReactions() override;
    void fireOnChildCollision(CollisionObject& member);
    void fireAfterChildCollision(CollisionObject& member);
    // Display attachers in list order, then every child assembly's.
    void updateDisplays();

  protected:
    // Parent, static, inherited attributes in the fixed order, onInit.
    void initChild(CollisionObject& object);
    // Refresh the box, sort particles, surfaces, polygons by minX, refresh again.
    void staticUpdate();
    virtual void solveBoundsCollisions(const BoundingBox& box);
    virtual void onChildCollision(CollisionObject& member, const CollisionData& data);
    virtual void afterChildCollision(CollisionObject& member, const CollisionData& data);

    std::optional<BoundingBox> bounds_;
    int iterations_ = 3;

  private:
    // Constraints removed during a constraint pass, released when the pass ends.
    std::vector<std::shared_ptr<Constraint>> retired_;
    bool solvingConstraints_ = false;
    std::unique_ptr<SweepContext> sweepContext_;

    bool addMember(const std::shared_ptr<CollisionObject>& object);
    void insertConstraint(const std::shared_ptr<Constraint>& constraint);
    void insertContainer(const std::shared_ptr<KeltoContainer>& container);
    void insertDisplayAttacher(const std::shared_ptr<DisplayAttacher>& attacher);
    void integrateThrusts();
    void integrateMembers(double dt);
    void relax(SweepContext& context);
    void solveInnerCollisions(SweepContext& context);
    void solveMemberReaction(CollisionObject& member);

    // Containers, magnets and display attachers (KeltoObjectFeatures.cpp).
    void integrateMagnets(double dt);
    void integrateContainers(double dt);
    void solveContainment();
    void updateAttachers();
    void renderContainers(DrawingContext& g);
    void disposeFeatures();
};

}  // namespace keltoengine

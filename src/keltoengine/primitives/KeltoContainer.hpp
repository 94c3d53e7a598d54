#pragma once

// A container: a shell that moves through the outer world like any member, carrying a small
// world of its own inside it. The contents (`objects`) are an assembly with no parent: the
// holder's gravity, forces and collision passes never reach them, so they fall only under
// thrusts given to `objects` itself. The holder runs the container's step after its own members
// have integrated, and a final containment pass after its relaxation loop, in which the shell
// counts as immovable.
//
// Ownership: the container owns its shell (shared with the holder's particle list while it is
// added) and its contents. `parent` is a non-owning back-reference to the holder.

#include <memory>

#include "keltoengine/core/EngineObject.hpp"

namespace keltoengine {

class CircleParticle;
class CollisionObject;
class DrawingContext;
class KeltoObject;

class KeltoContainer : public EngineObject {
  public:
    KeltoObject* parent = nullptr;
    // The wall: the object that moves in the outer world.
    std::shared_ptr<CollisionObject> collisionObject;
    // The contents: inner collisions on, three relaxation passes.
    std::shared_ptr<KeltoObject> objects;
    // Whether the contents push the shell during the container's own step.
    bool innerDynamics = true;

    explicit KeltoContainer(std::shared_ptr<CollisionObject> collisionObject,
                            bool innerDynamics = true);
    ~KeltoContainer() override;

    // Contents integrate, solve among themselves, then are kept inside.
    virtual void integrate(double dt = 1);
    // Keeps the contents inside the shell. `final` is the holder's pass after its relaxation:
    // the shell is not moved then. Nothing in the base.
    virtual void solveContainment(bool final = false);
    virtual void render(DrawingContext& g);
    // Out of the holder (shell included), then dispose().
    void unload() override;
    // Unloads the shell and disposes of the contents.
    void dispose() override;

  protected:
    // Containment against a circular wall, shared by the circle and wheel kinds.
    void containInCircle(CircleParticle& shell, bool final);
};

}  // namespace keltoengine

#pragma once

// A point that pulls (positive force) or pushes (negative force) particles. Each step every
// affected particle gets pointForce(position, -force * dt): a pull towards the magnet of
// magnitude force * dt / distance (the distance itself, not its square). A particle sitting
// exactly on the magnet gets (0, force * dt), downward on screen for a positive force.
//
// What it acts on: its group when one is set, else its parent assembly (and, when recursive,
// the child assemblies). Fixed and non-magnetic objects are skipped, and so is the particle
// whose position vector the magnet shares (a magnet riding on a particle leaves it alone).
//
// Ownership: the position vector is shared (attachToObject follows a particle's very `pos`);
// the group holds its members by std::shared_ptr until dispose(). `parent` is non-owning.

#include <memory>
#include <optional>
#include <vector>

#include "keltoengine/core/EngineObject.hpp"
#include "keltoengine/core/MyVector.hpp"

namespace keltoengine {

class CollisionObject;
class DrawingContext;
class KeltoObject;
class Particle;

class Magnet : public EngineObject {
  public:
    KeltoObject* parent = nullptr;
    double force = 0;
    bool active = true;
    bool recursive = true;

    Magnet(double force, std::shared_ptr<MyVector> pos, KeltoObject* parent = nullptr);

    void integrate(double dt = 1);
    // Only these objects are acted on from now on (an empty list: none at all). Assemblies in
    // the list are treated as the parent would be; surfaces and other kinds are ignored.
    void setMagnetGroup(std::vector<std::shared_ptr<CollisionObject>> group);
    void attachToVector(std::shared_ptr<MyVector> vector);
    void attachToObject(const std::shared_ptr<Particle>& particle);
    void setPosition(double x, double y);
    // 0 when the magnet has no position.
    double x() const { return pos ? pos->x : 0; }
    double y() const { return pos ? pos->y : 0; }
    const std::shared_ptr<MyVector>& position() const { return pos; }

    // A blue plus sign with a diagonal cross on the position.
    void render(DrawingContext& g);
    void unload() override;
    void dispose() override;

  protected:
    std::shared_ptr<MyVector> pos;

  private:
    void actOnAssembly(KeltoObject& assembly);
    void actOnParticle(Particle& particle);

    double realForce = 0;
    std::optional<std::vector<std::shared_ptr<CollisionObject>>> magnetGroup;
};

}  // namespace keltoengine

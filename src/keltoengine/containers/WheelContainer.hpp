#pragma once

// A drum: a container whose shell is a wheel, so it rolls through the outer world on its own
// rim and can be driven like any wheel (rotateWheel on shell()) while it carries its contents
// round inside it. The contents are kept within the wheel's radius, as CircleContainer keeps
// them within a circle's. Position and radius in pixels, y down.
//
// Ownership: the container owns its WheelParticle shell (the very object KeltoContainer keeps as
// collisionObject, shared with the holder's particle list while the container is added) and its
// contents; KeltoObject::newWheelContainer builds one and adds it.

#include "keltoengine/primitives/KeltoContainer.hpp"

namespace keltoengine {

class WheelParticle;

class WheelContainer : public KeltoContainer {
  public:
    WheelContainer(double x, double y, double radius, bool innerDynamics = true);

    void solveContainment(bool final = false) override;
    const std::shared_ptr<WheelParticle>& shell() const { return object; }

  protected:
    WheelContainer(std::shared_ptr<WheelParticle> shell, bool innerDynamics);

    std::shared_ptr<WheelParticle> object;
};

}  // namespace keltoengine

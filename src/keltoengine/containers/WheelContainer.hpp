#pragma once

#include "keltoengine/primitives/KeltoContainer.hpp"

namespace keltoengine {

class WheelParticle;

// A container whose wall is a wheel: it keeps its contents as a circle does and can be driven
// like any wheel (rotateWheel on shell()).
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

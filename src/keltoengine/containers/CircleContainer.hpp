#pragma once

// The two shapes of KeltoContainer's shell: a plain circle and a wheel that can also be driven.
// Both keep their contents inside by radius, in pixels; ownership is KeltoContainer's (the shell
// and the contents are the container's own).

#include "keltoengine/primitives/KeltoContainer.hpp"

namespace keltoengine {

// A container whose wall is a circle particle: the contents' particles keep their whole radius
// inside it, and their surfaces keep both ends (less their thickness) inside.
class CircleContainer : public KeltoContainer {
  public:
    CircleContainer(double x, double y, double radius, bool innerDynamics = true);

    void solveContainment(bool final = false) override;
    // The wall, for callers that move or dress it.
    const std::shared_ptr<CircleParticle>& shell() const { return object; }

  protected:
    CircleContainer(std::shared_ptr<CircleParticle> shell, bool innerDynamics);

    std::shared_ptr<CircleParticle> object;
};

}  // namespace keltoengine

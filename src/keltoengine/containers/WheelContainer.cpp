/*
 * Gives a container a wheel as its wall, held by both the base and this class, and contains the
 * contents by circle.
 */
#include "keltoengine/containers/WheelContainer.hpp"

#include "keltoengine/particles/WheelParticle.hpp"

namespace keltoengine {

WheelContainer::WheelContainer(double x, double y, double radius, bool innerDynamics)
    : WheelContainer(std::make_shared<WheelParticle>(x, y, radius), innerDynamics) {}

// Bases initialise before members, so the move comes last.
WheelContainer::WheelContainer(std::shared_ptr<WheelParticle> shell, bool innerDynamics)
    : KeltoContainer(shell, innerDynamics), object(std::move(shell)) {}

void WheelContainer::solveContainment(bool final) {
    if (object) containInCircle(*object, final);
}

}  // namespace keltoengine

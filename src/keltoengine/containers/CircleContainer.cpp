/*
 * Gives a container a circular wall, sharing one circle particle between the base and the
 * containment step.
 */
#include "keltoengine/containers/CircleContainer.hpp"

#include "keltoengine/particles/CircleParticle.hpp"

namespace keltoengine {

CircleContainer::CircleContainer(double x, double y, double radius, bool innerDynamics)
    : CircleContainer(std::make_shared<CircleParticle>(x, y, radius), innerDynamics) {}

// The base copies the pointer before `object` takes it by move.
CircleContainer::CircleContainer(std::shared_ptr<CircleParticle> shell, bool innerDynamics)
    : KeltoContainer(shell, innerDynamics), object(std::move(shell)) {}

void CircleContainer::solveContainment(bool final) {
    if (object) containInCircle(*object, final);
}

}  // namespace keltoengine

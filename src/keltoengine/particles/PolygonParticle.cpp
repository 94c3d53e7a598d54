/*
 * Tags a particle as ObjectKind::Polygon and otherwise leaves Particle's behaviour unchanged.
 */
#include "keltoengine/particles/PolygonParticle.hpp"

namespace keltoengine {

PolygonParticle::PolygonParticle(double x, double y) : Particle(x, y, ObjectKind::Polygon) {}

}  // namespace keltoengine

#include "keltoengine/particles/GuideParticle.hpp"

#include "keltoengine/graphics/DrawingContext.hpp"

namespace keltoengine {

GuideParticle::GuideParticle(double x, double y) : Particle(x, y, ObjectKind::Guide) {
    color = 0x0000AA;
}

void GuideParticle::integrate(double dt) {
    accel = MyVector{};
    Particle::integrate(dt);
}

// Guides are construction aids: their outline is drawn fully transparent.
void GuideParticle::render(DrawingContext& g) {
    g.lineStyle(1, color, 0);
    g.drawCircle(pos->x, pos->y, 1);
}

}  // namespace keltoengine

#pragma once

// A busy world shared by the engine tests that step many frames: ground of 64 segments, a few
// hundred loose circles and wheels above it, a dynamic platform and a child assembly of springs
// standing in for a tank.

#include <memory>

#include "keltoengine/core/KeltoEngine.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/particles/WheelParticle.hpp"
#include "keltoengine/primitives/Surface.hpp"
#include "keltoengine/surfaces/DynamicSurface.hpp"

namespace keltoengine {

inline void buildBusyWorld(KeltoEngine& world) {
    world.setReactionMode(1);
    auto ground = world.newKeltoObject();
    ground->makeStatic();
    std::shared_ptr<MyVector> last = std::make_shared<MyVector>(0, 400);
    for (int i = 1; i <= 64; ++i) {
        auto next = std::make_shared<MyVector>(i * 20.0, 400 + (i % 2) * 6.0);
        ground->newSurface(last, next, 2);
        last = next;
    }
    for (int i = 0; i < 300; ++i) {
        const double x = 10 + (i % 60) * 21.0;
        const double y = 100 + (i / 60) * 25.0;
        if (i % 5 == 0) {
            world.newWheelParticle(x, y, 8)->rotateWheel(2);
        } else {
            world.newCircleParticle(x, y, 8);
        }
    }
    auto left = world.newCircleParticle(300, 300, 4);
    auto right = world.newCircleParticle(400, 300, 4);
    world.newDynamicSurface(left, right, 3);
    auto tank = world.newKeltoObject();
    tank->innerCollisions = false;
    for (int i = 0; i < 10; ++i) tank->newWheelParticle(600 + i * 14.0, 200, 7);
    tank->constraintAllParticles(0.2);
}

}  // namespace keltoengine

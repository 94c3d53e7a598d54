// Counts heap allocations across steady frames of a busy world. This program replaces the
// global allocation functions, so it lives in a test binary of its own.

#include <gtest/gtest.h>

#include <memory>

#include "keltoengine/core/BusyWorld.hpp"
#include "keltoengine/core/KeltoEngine.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "support/CountingAllocator.hpp"

namespace keltoengine {
namespace {

TEST(SteadyFrames, AllocateNothing) {
    KeltoEngine world;
    buildBusyWorld(world);
    world.mainLoop(1);  // the first frame may size whatever it reuses later

    ASSERT_EQ(probeCount(), 1) << "the counter must count";
    counting = true;
    for (int frame = 0; frame < 300; ++frame) {
        world.mainLoop(1);
        world.particles.front()->applyForce(MyVector(0.1, 0));
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
}

}  // namespace
}  // namespace keltoengine

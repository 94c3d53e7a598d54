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

    // The counter must see allocations at all, or a zero below would prove nothing.
    counting = true;
    void* probe = ::operator new(16);  // a direct call, which the compiler may not elide
    counting = false;
    ::operator delete(probe);
    ASSERT_EQ(allocations.load(), 1);

    allocations = 0;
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

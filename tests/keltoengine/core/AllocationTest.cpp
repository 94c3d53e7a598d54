// Counts heap allocations across steady frames of a busy world. This program replaces the
// global allocation functions, so it lives in a test binary of its own.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "keltoengine/core/KeltoEngine.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/particles/WheelParticle.hpp"
#include "keltoengine/primitives/Surface.hpp"
#include "keltoengine/surfaces/DynamicSurface.hpp"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace keltoengine {
namespace {

// Ground of 64 segments, a few hundred loose circles and wheels above it, a dynamic platform and
// a child assembly of springs standing in for a tank.
void buildBusyWorld(KeltoEngine& world) {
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

// Counts heap allocations across steady frames of a busy world. This program replaces the
// global allocation functions, so it lives in a test binary of its own.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "keltoengine/core/BusyWorld.hpp"
#include "keltoengine/core/KeltoEngine.hpp"
#include "keltoengine/particles/CircleParticle.hpp"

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

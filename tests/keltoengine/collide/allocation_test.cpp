// A busy world (flat64 with eight tanks, in contact with the road, the humps and each other)
// allocates nothing once its scratch space has grown: the sweeps, exact tests, reactions and
// springs all reuse their storage.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "Flat64Scene.hpp"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

TEST(Allocation, SteadyStepsOfABusyWorldAllocateNothing) {
    flat64::Flat64Scene scene(8);
    for (int i = 0; i < 300; ++i) scene.step();
    const long before = allocations.load();
    for (int i = 0; i < 600; ++i) scene.step();
    EXPECT_EQ(allocations.load() - before, 0);
}

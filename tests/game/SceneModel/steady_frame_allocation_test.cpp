// A steady frame of a built level must not allocate: the world's step with the level's ground,
// loose balls and rope, and the platforms' step and phase timers. Every allocation of the program
// is counted while the frames run, so this file is its own test program.
#include "LevelsFixture.hpp"
#include "support/CountingAllocator.hpp"

namespace levelstest {
namespace {

class SteadyLevel : public LevelModelTest, public testing::WithParamInterface<int> {};

TEST_P(SteadyLevel, FramesAllocateNothing) {
    build(GetParam());
    // Everything warmed up once, the rope drawn, every platform through a turn of its cycle.
    frames(400);
    counting = true;
    void* probe = ::operator new(1);  // a direct call, which the compiler may not elide
    counting = false;
    ::operator delete(probe);
    ASSERT_EQ(allocations.exchange(0), 1) << "the counter must count";
    counting = true;
    frames(400);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
}

// The ball levels, the rope bridge, the elevators, the spoke and the shuttles.
INSTANTIATE_TEST_SUITE_P(Levels, SteadyLevel, testing::Values(3, 6, 7, 8, 9, 10, 11));

}  // namespace
}  // namespace levelstest

// A steady frame of driving must not allocate: the key service's per-frame "KeyDown", the drive
// and tilt, the world's step, the display attachers and the tank's per-frame check. Every
// allocation of the program is counted while the frames run, so this file is its own program.

#include "TankFixture.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "runtime/Keyboard.hpp"
#include "support/CountingAllocator.hpp"

namespace tanktest {
namespace {

TEST_F(TankTest, DrivingFramesAllocateNothing) {
    frames(60);
    press(runtime::Keyboard::UP);
    press(runtime::Keyboard::LEFT);
    frames(30);  // the engine loop started, everything warmed up once
    const double start = centre().pos->x;
    ASSERT_EQ(probeCount(), 1) << "the counter must count";
    counting = true;
    frames(120);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_GT(centre().pos->x, start + 500) << "the tank did drive";
}

}  // namespace
}  // namespace tanktest

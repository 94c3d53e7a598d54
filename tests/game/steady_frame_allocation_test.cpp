// A steady frame of play must not allocate in the shell: the camera following the tank, the
// level clock ticking into Main's flow. Every allocation of the program is counted while the
// frames run, so this file is its own test program.

#include "MainFixture.hpp"
#include "support/CountingAllocator.hpp"

namespace shelltest {
namespace {

TEST_F(MainTest, PlayingFramesAllocateNothing) {
    boot();
    play();
    auto body = tank().BodyClip();
    body->x = 300;
    frames(30);  // everything warmed up once
    const double start = frame().GameSceneObj()->x;
    ASSERT_EQ(probeCount(), 1) << "the counter must count";
    counting = true;
    for (int i = 0; i < 300; ++i) {
        body->x += 4;  // through the camera's band: the scene scrolls every frame
        frames(1);
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_LT(frame().GameSceneObj()->x, start - 1000) << "the camera did follow";
    EXPECT_EQ(ui().TimeNumber(), 11) << "and the clock did tick";
}

}  // namespace
}  // namespace shelltest

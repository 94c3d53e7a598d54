// Play must not allocate frame after frame: the status bar's per-frame health and lives and its
// once-a-second clock text run here with every allocation of the program counted, so this file
// is its own test program.

#include "InterfaceFixture.hpp"
#include "game/Interface/StateBar.hpp"
#include "support/CountingAllocator.hpp"

namespace uitest {
namespace {

using SteadyFrameTest = InterfaceTest;

TEST_F(SteadyFrameTest, PlayWithTheStatusBarShownAllocatesNothing) {
    ui->CreateStateBar();
    frames(40);  // past the first tick, so every path has run once
    ASSERT_EQ(probeCount(), 1) << "the counter must count";
    counting = true;
    for (int f = 0; f < 300; ++f) {
        tank.health = 100 - f % 100;
        if (f == 150) tank.lifeNumber = 9;
        frames(1);
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(text(*ui->stateBar(), "playTimeTxt"), "01:49");
}

}  // namespace
}  // namespace uitest

// A steady frame of driving must not allocate in the scene display: the backdrop following, tiles
// streaming on and off, props culled on and off as the tank passes them. Every allocation of the
// program is counted while the frames run, so this file is its own test program.
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "SceneDisplayFixture.hpp"
#include "game/SceneDisplay/PropSystem.hpp"
#include "game/SceneDisplay/SceneSystem.hpp"
#include "game/SceneDisplay/SceneTitle.hpp"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

// The replacements pair malloc with free themselves; the compiler cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    if (counting) ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace scenetest {
namespace {

using rolvanes::game::PropKind;
using rolvanes::game::PropPlacement;

TEST_F(SceneDisplayTest, DrivingFramesAllocateNothing) {
    display->Create();
    std::vector<PropPlacement> list;
    for (double x = 200; x < 2400; x += 60)  // high above the body: culled, never picked
        list.push_back({x < 1200 ? PropKind::Star : PropKind::Bomb, x, -300});
    display->propSystem()->Create(list);

    // The camera's job, done by hand: the tank in the middle of the window.
    auto drive = [&](double from, double to, double step) {
        for (double x = from; step > 0 ? x <= to : x >= to; x += step) {
            tank.moveTo(x, 200);
            gameBase.MoveGameSceneTo(320 - x, 0);
            frames(1);
        }
    };
    drive(320, 2200, 8);  // everything warmed up once, there and back
    drive(2200, 320, -8);

    counting = true;
    void* probe = ::operator new(1);  // a direct call, which the compiler may not elide
    counting = false;
    ::operator delete(probe);
    ASSERT_EQ(allocations.exchange(0), 1) << "the counter must count";

    const int shownBefore = display->propSystem()->numChildren();
    counting = true;
    drive(320, 2200, 8);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_NE(display->propSystem()->numChildren(), shownBefore) << "the props did change";
    EXPECT_GT(display->sceneSystem()->sceneTitles.front()->ID, 5) << "the tiles did stream";
    EXPECT_TRUE(takeHeard().empty());
}

}  // namespace
}  // namespace scenetest

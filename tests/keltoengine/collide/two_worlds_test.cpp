// Each world owns everything its steps keep (its SweepContext), so two worlds stepped at once on
// two threads come out bit for bit as each one stepped alone. Run under ThreadSanitizer in CI.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <thread>

#include "Flat64Scene.hpp"
#include "keltoengine/core/BusyWorld.hpp"
#include "keltoengine/core/KeltoEngine.hpp"
#include "keltoengine/particles/CircleParticle.hpp"

namespace keltoengine {
namespace {

// Every bit of every position and previous position in the world, folded (FNV-1a).
void fold(std::uint64_t& h, double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i) {
        h ^= (bits >> (8 * i)) & 0xFF;
        h *= 1099511628211ull;
    }
}

void foldWorld(std::uint64_t& h, const KeltoObject& o) {
    for (const auto& p : o.particles) {
        fold(h, p->pos->x);
        fold(h, p->pos->y);
        fold(h, p->old.x);
        fold(h, p->old.y);
    }
    for (const auto& k : o.keltoObjects) foldWorld(h, *k);
}

std::uint64_t digest(const KeltoObject& world) {
    std::uint64_t h = 1469598103934665603ull;
    foldWorld(h, world);
    return h;
}

constexpr int kSteps = 300;

std::uint64_t busyWorld() {
    KeltoEngine world;
    buildBusyWorld(world);
    for (int i = 0; i < kSteps; ++i) world.mainLoop(1);
    const std::uint64_t h = digest(world);
    world.dispose();
    return h;
}

std::uint64_t eightTanks() {
    flat64::Flat64Scene scene(8);
    for (int i = 0; i < kSteps; ++i) scene.step();
    return digest(scene.world());
}

TEST(TwoWorlds, SteppedAtOnceOnTwoThreadsEachComesOutAsSteppedAlone) {
    const std::uint64_t busyAlone = busyWorld();
    const std::uint64_t tanksAlone = eightTanks();
    std::uint64_t busyBeside = 0;
    std::uint64_t tanksBeside = 0;
    std::thread busy([&busyBeside] { busyBeside = busyWorld(); });
    std::thread tanks([&tanksBeside] { tanksBeside = eightTanks(); });
    busy.join();
    tanks.join();
    EXPECT_EQ(busyBeside, busyAlone);
    EXPECT_EQ(tanksBeside, tanksAlone);
    EXPECT_NE(busyAlone, tanksAlone);
}

}  // namespace
}  // namespace keltoengine

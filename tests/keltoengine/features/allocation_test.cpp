// Counts heap allocations across steady frames of a world that uses every feature: terrain,
// display attachers of each kind, a magnet, a container with contents, pointer dragging and the
// outline drawing. This program replaces the global allocation functions, so it lives in a test
// binary of its own.

#include <gtest/gtest.h>

#include <memory>

#include "Fakes.hpp"
#include "keltoengine/constraints/SpringConstraint.hpp"
#include "keltoengine/containers/CircleContainer.hpp"
#include "keltoengine/core/KeltoEngine.hpp"
#include "keltoengine/graphics/DrawingContext.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/particles/WheelParticle.hpp"
#include "keltoengine/primitives/Magnet.hpp"
#include "keltoengine/resources/FractalTerrain.hpp"
#include "keltoengine/resources/RandomSource.hpp"
#include "keltoengine/utils/MouseAttacher.hpp"
#include "support/CountingAllocator.hpp"

namespace keltoengine {
namespace {

using features_test::FakeDisplay;

struct Pointer : features_test::FakePointer {
    Pointer() {
        px = 320;
        py = 100;
    }
};

// Counts instead of recording, so that drawing itself allocates nothing.
struct CountingContext : DrawingContext {
    long calls = 0;
    void lineStyle(double, int, double) override { ++calls; }
    void moveTo(double, double) override { ++calls; }
    void lineTo(double, double) override { ++calls; }
    void drawCircle(double, double, double) override { ++calls; }
    void clear() override { ++calls; }
};

TEST(SteadyFramesWithFeatures, AllocateNothing) {
    KeltoEngine world;
    world.setReactionMode(1);
    SeededRandomSource random(5);
    world.addObject(std::make_shared<FractalTerrain>(std::make_shared<MyVector>(0, 420),
                                                     std::make_shared<MyVector>(700, 420), 10, 1.5,
                                                     4, 15, nullptr, true, &random));

    auto tank = world.newKeltoObject();
    auto rear = tank->newWheelParticle(200, 300, 12);
    auto front = tank->newWheelParticle(260, 300, 12);
    auto body = tank->newCircleParticle(230, 280, 6);
    auto spring = tank->newSpringConstraint(rear, front);
    tank->newSpringConstraint(rear, body);
    tank->newSpringConstraint(front, body);
    tank->newWheelAttacher(std::make_shared<FakeDisplay>(), rear);
    tank->newWheelAttacher(std::make_shared<FakeDisplay>(), front);
    tank->newDisplayAttacher3(std::make_shared<FakeDisplay>(), body->pos, rear->pos, front->pos);
    tank->newConstraintAttacher(std::make_shared<FakeDisplay>(), spring);
    world.newParticleAttacher(std::make_shared<FakeDisplay>(), body, 0, -10);
    world.newDisplayAttacher2(std::make_shared<FakeDisplay>(), rear->pos, front->pos);

    auto box = world.newCircleContainer(450, 300, 40);
    box->objects->newThrust(0, 0.5);
    for (int i = 0; i < 4; ++i) box->objects->newCircleParticle(440 + i * 6, 300, 5);
    world.newMagnet(20, 350, 250)->attachToObject(body);
    auto dragged = world.newCircleParticle(320, 150, 5);
    world.newMouseAttacher(dragged, std::make_shared<Pointer>(), 4);

    auto outlines = std::make_shared<CountingContext>();
    world.setRenderGraphics(outlines);
    world.setRender(true);
    // The first frames may size whatever is reused later (the broad phase's scratch grows
    // when the tank first meets the ground).
    for (int frame = 0; frame < 100; ++frame) world.mainLoop(1);

    ASSERT_EQ(probeCount(), 1) << "the counter must count";
    counting = true;
    for (int frame = 0; frame < 300; ++frame) {
        world.mainLoop(1);
        rear->rotateWheel(1.1);
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_GT(outlines->calls, 0);
}

}  // namespace
}  // namespace keltoengine

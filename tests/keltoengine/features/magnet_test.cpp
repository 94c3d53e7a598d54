/*
 * Checks how magnets add acceleration to particles and how mouse attachers drag particles towards
 * a pointer. Most magnet tests call integrate by hand and read accel straight away, so the
 * expected numbers follow from force, dt and distance alone. The drag tests share a fixture with a
 * gravity-free world and a fake pointer, and mostly call update by hand. One test of each group
 * runs mainLoop instead, which fixes the order there: the pull or drag acts before the particles
 * move.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Fakes.hpp"
#include "keltoengine/core/KeltoEngine.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/primitives/Magnet.hpp"
#include "keltoengine/utils/MouseAttacher.hpp"

namespace {

using namespace keltoengine;

struct PullCase {
    // The distance is signed: -20 puts the particle left of the magnet at x 80, where 10 * 1 / -20
    // gives pull -0.5 and so an accel.x of +0.5, again towards the magnet.
    double distance, dt, pull;
};

class MagnetPull : public ::testing::TestWithParam<PullCase> {};

// force * dt / distance towards the magnet: falls off with the distance, not its square.
TEST_P(MagnetPull, FallsOffWithTheDistance) {
    const PullCase c = GetParam();
    KeltoObject assembly;
    auto p = assembly.newCircleParticle(100 + c.distance, 50, 1);
    auto magnet = assembly.newMagnet(10, 100, 50);
    magnet->integrate(c.dt);
    EXPECT_NEAR(p->accel.x, -c.pull, 1e-12);
    EXPECT_NEAR(p->accel.y, 0, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Cases, MagnetPull,
                         ::testing::Values(PullCase{5, 1, 2}, PullCase{10, 1, 1},
                                           PullCase{5, 0.5, 1}, PullCase{-20, 1, -0.5}));

TEST(Magnet, AParticleOnTheMagnetIsPushedDownward) {
    KeltoObject assembly;
    auto p = assembly.newCircleParticle(100, 50, 1);
    // Both offsets are zero, so there is neither a direction nor a usable divisor; the result must
    // still be finite, the whole force of 10 along positive y.
    assembly.newMagnet(10, 100, 50)->integrate(1);
    EXPECT_DOUBLE_EQ(p->accel.x, 0);
    EXPECT_DOUBLE_EQ(p->accel.y, 10);
}

TEST(Magnet, SkipsItsOwnParticleFixedAndNonMagneticOnes) {
    KeltoObject assembly;
    auto carrier = assembly.newCircleParticle(0, 0, 1);
    auto fixedOne = assembly.newCircleParticle(10, 0, 1);
    fixedOne->fixed(true);
    auto inert = assembly.newCircleParticle(-10, 0, 1);
    inert->magnetic = false;
    auto free = assembly.newCircleParticle(0, 10, 1);
    auto magnet = assembly.newMagnet(10, 0, 0);
    // The carrier sits exactly on the magnet, so without the exclusion it would get the downward
    // push of the test above.
    magnet->attachToObject(carrier);
    magnet->integrate(1);
    EXPECT_EQ(carrier->accel, MyVector());
    EXPECT_EQ(fixedOne->accel, MyVector());
    EXPECT_EQ(inert->accel, MyVector());
    EXPECT_NEAR(free->accel.y, -1, 1e-12);

    carrier->move(0, 5);  // the magnet rides along
    EXPECT_DOUBLE_EQ(magnet->y(), 5);
}

TEST(Magnet, ReachesChildAssembliesOnlyWhenRecursiveAndMagnetic) {
    KeltoObject assembly;
    auto child = assembly.newKeltoObject();
    auto p = child->newCircleParticle(10, 0, 1);
    auto magnet = assembly.newMagnet(10, 0, 0);

    // The first two calls must leave accel at zero, so the final -1 (10 * 1 / 10) comes from the
    // third call alone.
    magnet->recursive = false;
    magnet->integrate(1);
    EXPECT_EQ(p->accel, MyVector());

    magnet->recursive = true;
    child->magnetic = false;
    magnet->integrate(1);
    EXPECT_EQ(p->accel, MyVector());

    child->magnetic = true;
    magnet->integrate(1);
    EXPECT_NEAR(p->accel.x, -1, 1e-12);
}

TEST(Magnet, AGroupRestrictsItToTheListedObjects) {
    KeltoObject assembly;
    auto listed = assembly.newCircleParticle(10, 0, 1);
    auto other = assembly.newCircleParticle(-10, 0, 1);
    auto child = assembly.newKeltoObject();
    auto inChild = child->newCircleParticle(0, 10, 1);
    auto magnet = assembly.newMagnet(10, 0, 0);

    magnet->setMagnetGroup({listed, child});
    magnet->integrate(1);
    EXPECT_NEAR(listed->accel.x, -1, 1e-12);
    EXPECT_EQ(other->accel, MyVector());
    EXPECT_NEAR(inChild->accel.y, -1, 1e-12);

    // The first integrate left -1 here, which would hide whether the empty group adds anything.
    listed->accel = MyVector();
    magnet->setMagnetGroup({});  // an empty group: nothing at all
    magnet->integrate(1);
    EXPECT_EQ(listed->accel, MyVector());
}

TEST(Magnet, InactiveOrWithoutAPositionDoesNothing) {
    KeltoObject assembly;
    auto p = assembly.newCircleParticle(10, 0, 1);
    auto magnet = assembly.newMagnet(10, 0, 0);
    magnet->active = false;
    magnet->integrate(1);
    // Active again, so that only the lost position can stop the second call.
    magnet->active = true;
    magnet->attachToVector(nullptr);
    magnet->integrate(1);
    EXPECT_EQ(p->accel, MyVector());
}

TEST(Magnet, TheWorldPullsBeforeItsParticlesMove) {
    KeltoEngine world;
    world.setGravity(0, 0);
    auto p = world.newCircleParticle(300, 250, 1);
    world.newMagnet(10, 305, 250);
    // At distance 5 the pull is 10 / 5 = 2, which moves the particle from 300 to 302 in this same
    // step. Were the magnet applied after the move, x would still be 300.
    world.mainLoop(1);
    EXPECT_NEAR(p->pos->x, 302, 1e-12);
}

TEST(Magnet, UnloadAndRender) {
    KeltoObject assembly;
    auto magnet = assembly.newMagnet(10, 20, 30);
    features_test::RecordingContext g;
    assembly.renderMagnets(g);
    // Four strokes through (20, 30): the upright arms reach 10 units, the diagonal ones 5. The
    // whole list is compared, so the drawing order counts too.
    const std::vector<std::string> expected = {"style 1 255 1", "move 10 30", "line 30 30",
                                               "move 20 20",    "line 20 40", "move 15 25",
                                               "line 25 35",    "move 25 25", "line 15 35"};
    EXPECT_EQ(g.ops, expected);

    magnet->unload();
    EXPECT_TRUE(assembly.magnets.empty());
    EXPECT_EQ(magnet->parent, nullptr);
    EXPECT_EQ(magnet->position(), nullptr);
}

// --- Pointer dragging ----------------------------------------------------------------------

class PointerDrag : public ::testing::Test {
  protected:
    void SetUp() override {
        // Without gravity, any movement in these tests comes from the drag.
        world.setGravity(0, 0);
        pointer->px = 200;
        pointer->py = 100;
    }
    KeltoEngine world;
    std::shared_ptr<features_test::FakePointer> pointer =
        std::make_shared<features_test::FakePointer>();
};

TEST_F(PointerDrag, EaseTwoHalvesTheGapAtEveryUpdate) {
    auto p = world.newCircleParticle(100, 100, 1);
    auto drag = world.newMouseAttacher(p, pointer, 2);
    // The gap of 100 shrinks by half each time: 100 + 50, then + 25, then + 12.5.
    for (double expected : {150.0, 175.0, 187.5}) {
        drag->update();
        EXPECT_DOUBLE_EQ(p->pos->x, expected);
    }
    EXPECT_DOUBLE_EQ(p->old.x, 100);  // the pull is velocity too
}

TEST_F(PointerDrag, InactiveFixedOrNoEaseCases) {
    auto p = world.newCircleParticle(100, 100, 1);
    // With ease 4 an update that wrongly ran would show as x 125.
    auto drag = world.newMouseAttacher(p, pointer, 4);
    drag->active = false;
    drag->update();
    EXPECT_DOUBLE_EQ(p->pos->x, 100);

    drag->active = true;
    p->fixed(true);
    drag->update();
    EXPECT_DOUBLE_EQ(p->pos->x, 100);

    p->fixed(false);
    drag->ease = 0;  // would divide by zero: counts as 1
    drag->update();
    EXPECT_DOUBLE_EQ(p->pos->x, 200);
}

TEST_F(PointerDrag, TheWorldPullsAtTheStartOfItsLoopAndUnloadEndsIt) {
    auto p = world.newCircleParticle(100, 100, 1);
    auto drag = world.newMouseAttacher(p, pointer);
    EXPECT_EQ(drag->parent, &world);
    // The default ease closes the whole gap, 100 to 200, and the old position stays at 100, so the
    // step adds another 100.
    world.mainLoop(1);
    EXPECT_DOUBLE_EQ(p->pos->x, 300);  // on the pointer, then one step at that speed

    drag->unload();
    EXPECT_TRUE(world.mouseAttachers.empty());
    EXPECT_EQ(drag->dynamicObject, nullptr);
    // Already taken out by unload, so a second removal finds nothing and returns null.
    EXPECT_EQ(world.removeMouseAttacher(drag.get()), nullptr);
}

}  // namespace

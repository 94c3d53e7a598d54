/*
 * Checks the objects that place a picture from the state of the simulation. The first tests call
 * update() by hand on attachers built directly, and compare the position and rotation, in degrees,
 * that reach a fake display. The later ones let a world create attachers through its factories,
 * update them during its step or through updateDisplays, and release them through unload or
 * dispose. Since y grows downwards on screen, a positive rotation turns from right towards down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Fakes.hpp"
#include "keltoengine/constraints/SpringConstraint.hpp"
#include "keltoengine/core/KeltoEngine.hpp"
#include "keltoengine/graphics/ConstraintAttacher.hpp"
#include "keltoengine/graphics/DisplayAttacher.hpp"
#include "keltoengine/graphics/DisplayAttacher2.hpp"
#include "keltoengine/graphics/DisplayAttacher3.hpp"
#include "keltoengine/graphics/ParticleAttacher.hpp"
#include "keltoengine/graphics/SurfaceAttacher.hpp"
#include "keltoengine/graphics/WheelAttacher.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/particles/WheelParticle.hpp"
#include "keltoengine/primitives/Surface.hpp"

namespace {

using namespace keltoengine;
using features_test::FakeDisplay;

std::shared_ptr<MyVector> vec(double x, double y) {
    return std::make_shared<MyVector>(x, y);
}

// Degrees folded into [0, 360), so that rotations can be compared modulo whole turns.
double fold(double degrees) {
    // fmod keeps the sign of its first argument, so a negative angle needs one more turn: -90
    // becomes 270 and -180 becomes 180.
    const double r = std::fmod(degrees, 360.0);
    return r < 0 ? r + 360 : r;
}

TEST(DisplayAttacher, PositionIsTheAnchorPlusTheOffsets) {
    auto disp = std::make_shared<FakeDisplay>();
    DisplayAttacher a(disp, vec(100, 200), 5, -3);
    a.update();
    EXPECT_DOUBLE_EQ(disp->px, 105);
    EXPECT_DOUBLE_EQ(disp->py, 197);
    EXPECT_DOUBLE_EQ(disp->rot, 0);  // the plain kind never turns its picture
}

// The second anchor lies at (dx, dy) from the first. offset and multiplier are passed on to the
// attacher, and rotation is the exact value expected, not folded into one turn.
struct RotationCase {
    double dx, dy, offset, multiplier, rotation;
};

class DisplayAttacher2Rotation : public ::testing::TestWithParam<RotationCase> {};

TEST_P(DisplayAttacher2Rotation, FollowsTheDirectionToTheSecondAnchor) {
    const RotationCase c = GetParam();
    auto disp = std::make_shared<FakeDisplay>();
    DisplayAttacher2 a(disp, vec(50, 60), vec(50 + c.dx, 60 + c.dy), c.offset, c.multiplier);
    a.update();
    EXPECT_DOUBLE_EQ(disp->px, 50);
    EXPECT_DOUBLE_EQ(disp->py, 60);
    // Compared without folding, so the sign counts: straight left must give -180 and not 180.
    EXPECT_NEAR(disp->rot, c.rotation, 1e-9);
}

// The last case fixes the order of the arithmetic: the direction is multiplied first and the
// offset added after, 90 * 2 + 10 = 190. Adding first would give (90 + 10) * 2 = 200.
INSTANTIATE_TEST_SUITE_P(Cases, DisplayAttacher2Rotation,
                         ::testing::Values(RotationCase{10, 0, 0, 1, 0},      // right
                                           RotationCase{0, 10, 0, 1, 90},     // below
                                           RotationCase{0, -10, 0, 1, -90},   // above
                                           RotationCase{-10, 0, 0, 1, -180},  // left
                                           RotationCase{0, 0, 0, 1, -180},    // coincident
                                           RotationCase{0, 10, 10, 2, 190}));

// The position comes from the first anchor alone and the angle from rear to front: 45 + 5 = 50 at
// first, then -45 + 5 = -40 once front has moved above rear.
TEST(DisplayAttacher3, SitsOnTheFirstAnchorAndTurnsWithTheOtherTwo) {
    auto disp = std::make_shared<FakeDisplay>();
    auto rear = vec(0, 0);
    auto front = vec(10, 10);
    DisplayAttacher3 a(disp, vec(7, 8), rear, front, 5, 1);
    a.update();
    EXPECT_DOUBLE_EQ(disp->px, 7);
    EXPECT_DOUBLE_EQ(disp->py, 8);
    EXPECT_NEAR(disp->rot, 50, 1e-9);
    front->setPos(10, -10);  // shared: the attacher reads the vector's current value
    a.update();
    EXPECT_NEAR(disp->rot, -40, 1e-9);
}

TEST(SurfaceAttacher, ReversedSitsOnTheSecondEndAndPointsBack) {
    auto surface = std::make_shared<Surface>(vec(0, 0), vec(30, 40));
    auto forward = std::make_shared<FakeDisplay>();
    auto backward = std::make_shared<FakeDisplay>();
    SurfaceAttacher(forward, surface).update();
    SurfaceAttacher(backward, surface, 0, 1, true).update();
    EXPECT_DOUBLE_EQ(forward->px, 0);
    EXPECT_DOUBLE_EQ(backward->px, 30);
    EXPECT_DOUBLE_EQ(backward->py, 40);
    // Only the half turn between the two matters. Their raw difference may come out as 180 or
    // -180, and folding makes both 180.
    EXPECT_NEAR(fold(backward->rot - forward->rot), 180, 1e-9);
}

// The spring runs from (10, 10) straight down to (10, 30), hence 90 degrees. Reversed, the picture
// sits on the second particle and looks up, at -90.
TEST(ConstraintAttacher, FollowsTheSpringsTwoParticles) {
    auto a = std::make_shared<CircleParticle>(10, 10, 1);
    auto b = std::make_shared<CircleParticle>(10, 30, 1);
    auto spring = std::make_shared<SpringConstraint>(a, b);
    auto disp = std::make_shared<FakeDisplay>();
    auto reversed = std::make_shared<FakeDisplay>();
    ConstraintAttacher(disp, spring).update();
    ConstraintAttacher(reversed, spring, 0, 1, true).update();
    EXPECT_DOUBLE_EQ(disp->py, 10);
    EXPECT_NEAR(disp->rot, 90, 1e-9);
    EXPECT_DOUBLE_EQ(reversed->py, 30);
    EXPECT_NEAR(reversed->rot, -90, 1e-9);
}

// The picture's angle is zero when the rim point is at the top, so a rim pointing right reads as
// 90, to which the offset of 15 is added.
TEST(WheelAttacher, TurnsWithTheWheelsRim) {
    auto wheel = std::make_shared<WheelParticle>(40, 50, 10);
    auto disp = std::make_shared<FakeDisplay>();
    WheelAttacher a(disp, wheel, 15, 1);
    a.update();
    EXPECT_DOUBLE_EQ(disp->px, 40);
    EXPECT_DOUBLE_EQ(disp->py, 50);
    EXPECT_NEAR(disp->rot, 90 + 15, 1e-9);  // a new wheel's rim starts to the right

    wheel->angle(0);  // rim straight up
    a.update();
    EXPECT_NEAR(disp->rot, 15, 1e-9);
}

// Attachers as members of a world: added by the factories, moved only by the world's step.
class AttachersInAWorld : public ::testing::Test {
  protected:
    // Without gravity a resting particle keeps its exact position through a step, so the pictures
    // can be compared with plain numbers.
    void SetUp() override { world.setGravity(0, 0); }

    KeltoEngine world;
    std::shared_ptr<FakeDisplay> disp = std::make_shared<FakeDisplay>();
};

TEST_F(AttachersInAWorld, FactoriesAddInOrderAndTheStepMovesThePictures) {
    auto p = world.newCircleParticle(100, 100, 5);
    auto wheel = world.newWheelParticle(200, 100, 5);
    auto surface = world.newSurface(vec(0, 300), vec(100, 300));
    auto a = world.newParticleAttacher(disp, p, 1, 2);
    auto wheelDisp = std::make_shared<FakeDisplay>();
    auto b = world.newWheelAttacher(wheelDisp, wheel);
    auto c = world.newSurfaceAttacher(std::make_shared<FakeDisplay>(), surface);
    ASSERT_EQ(world.displayAttachers.size(), 3u);
    EXPECT_EQ(world.displayAttachers[0], a);
    EXPECT_EQ(world.displayAttachers[2], c);
    // The raw back pointer is what unload later uses to find the assembly.
    EXPECT_EQ(b->parent, &world);

    p->move(50, 0);  // between steps: the picture waits for the next update
    EXPECT_DOUBLE_EQ(disp->px, 0);
    // The step refreshes the pictures from the moved particle: 100 + 50 plus the offset 1 gives
    // 151, and 100 + 2 gives 102. The move itself adds no speed, or the particle would have gone
    // further.
    world.mainLoop(1);
    EXPECT_DOUBLE_EQ(disp->px, 151);
    EXPECT_DOUBLE_EQ(disp->py, 102);
    EXPECT_DOUBLE_EQ(wheelDisp->px, 200);
}

// The update goes down into child assemblies: the call is made on the world, but the attacher
// belongs to the child.
TEST_F(AttachersInAWorld, ChildAssemblyAttachersAreUpdatedToo) {
    auto child = world.newKeltoObject();
    auto anchor = vec(3, 4);
    child->newDisplayAttacher(disp, anchor);
    world.updateDisplays();
    EXPECT_DOUBLE_EQ(disp->px, 3);
}

TEST_F(AttachersInAWorld, UnloadTakesTheAttacherOutAndDisposesIt) {
    auto anchor = vec(3, 4);
    auto a = world.newDisplayAttacher(disp, anchor);
    // The local pointer keeps the attacher alive after the world has dropped it, so its cleared
    // members can still be read. Parent, display and anchor must all be let go.
    a->unload();
    EXPECT_TRUE(world.displayAttachers.empty());
    EXPECT_EQ(a->parent, nullptr);
    EXPECT_EQ(a->disp, nullptr);
    EXPECT_EQ(a->anchor, nullptr);
    a->update();  // disposed: does nothing, and does not crash

    // Not in any assembly: unload only disposes.
    DisplayAttacher loose(disp, anchor);
    loose.unload();
    EXPECT_EQ(loose.disp, nullptr);
    // Removing an attacher that is not a member finds nothing and returns null, with no other
    // effect.
    EXPECT_EQ(world.removeDisplayAttacher(&loose), nullptr);
}

// The attacher outlives the world's list through the pointer held here, so dispose must also clear
// its parent, which would otherwise still point to the disposed world.
TEST_F(AttachersInAWorld, DisposingTheWorldDisposesItsAttachers) {
    auto p = world.newCircleParticle(10, 10, 1);
    auto a = world.newParticleAttacher(disp, p);
    world.dispose();
    EXPECT_TRUE(world.displayAttachers.empty());
    EXPECT_EQ(a->parent, nullptr);
    EXPECT_EQ(a->disp, nullptr);
}

}  // namespace

/*
 * Checks the motion of single particles, mostly without a world, so only the forces a test applies
 * are at work. Speed is not set apart from position: it is the gap between the current and the old
 * position, and integrate carries that gap forward, adds the acceleration and clears it. The tests
 * show which calls open the gap, which keep it and which close it. Others cover mass, detection
 * modes, boxes, copying and removal from an assembly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "keltoengine/core/KeltoObject.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/primitives/Particle.hpp"

namespace keltoengine {
namespace {

constexpr double eps = 1e-9;

// A free circle in an assembly of its own, so that it reads the assembly's drag.
struct Body {
    // Has to stay declared before p: members are initialized in declaration order, and p is
    // created through the assembly.
    std::shared_ptr<KeltoObject> assembly = std::make_shared<KeltoObject>();
    std::shared_ptr<CircleParticle> p = assembly->newCircleParticle(0, 0, 5);
};

TEST(Integration, ConstantForceFallsOneThenThree) {
    Body b;
    b.p->applyForce(MyVector(0, 1));
    b.p->integrate(1);
    EXPECT_EQ(*b.p->pos, MyVector(0, 1));
    EXPECT_EQ(b.p->velocity, MyVector(0, 1));
    // The step uses up the acceleration, so a lasting force must be applied again before the next
    // step. That step moves by the old displacement 1 plus 1, from 1 to 3, and old2 keeps the
    // position it started from.
    EXPECT_EQ(b.p->accel, MyVector(0, 0));
    b.p->applyForce(MyVector(0, 1));
    b.p->integrate(1);
    EXPECT_EQ(*b.p->pos, MyVector(0, 3));
    EXPECT_EQ(b.p->old2, MyVector(0, 1));
}

TEST(Integration, DragDampsTheWholeDisplacement) {
    Body b;
    b.assembly->drag = 0.5;
    b.p->applyForce(MyVector(0, 1));
    b.p->integrate(1);
    EXPECT_EQ(*b.p->pos, MyVector(0, 0.5));
}

TEST(Integration, DtScalesTheAccelerationOnce) {
    Body b;
    b.p->applyForce(MyVector(0, 1));
    b.p->integrate(0.5);
    // A step of 0.5 gives 0.5 from rest; if dt were squared it would be 0.25.
    EXPECT_EQ(*b.p->pos, MyVector(0, 0.5));
}

TEST(Integration, ThrustIsSpeedMoveIsNot) {
    Body thrust;
    thrust.p->thrust(3, 0);
    thrust.p->integrate(1);
    // The thrust shifts the position by 3 and leaves old in place, so the step repeats the shift
    // and ends at 6. move shifts both and leaves no speed, and setPosition wipes out the speed
    // that the thrust before it had built up.
    EXPECT_EQ(*thrust.p->pos, MyVector(6, 0));

    Body moved;
    moved.p->move(3, 0);
    moved.p->integrate(1);
    EXPECT_EQ(*moved.p->pos, MyVector(3, 0));

    Body placed;
    placed.p->thrust(4, 4);
    placed.p->setPosition(10, 10);
    placed.p->integrate(1);
    EXPECT_EQ(*placed.p->pos, MyVector(10, 10));
}

TEST(Integration, FixedAndStaticParticlesKeepStillButCanBeMovedByHand) {
    Body b;
    b.p->fixed(true);
    b.p->applyForce(MyVector(0, 1));
    b.p->thrust(5, 5);
    b.p->rotationalForce(10, MyVector(0, 10));
    b.p->integrate(1);
    EXPECT_EQ(*b.p->pos, MyVector(0, 0));
    EXPECT_EQ(b.p->accel, MyVector(0, 0));

    b.p->move(1, 0);
    EXPECT_EQ(*b.p->pos, MyVector(1, 0));
    b.p->setVelocity(MyVector(2, 0));
    // Velocity is stored by placing old behind the position: 1 - 2 = -1. Adding 1 more moves old
    // to -2, and the position itself is untouched even though the particle is fixed.
    EXPECT_EQ(b.p->old, MyVector(-1, 0));
    b.p->addVelocity(MyVector(1, 0));
    EXPECT_EQ(b.p->old, MyVector(-2, 0));

    b.p->makeStatic();
    // Static is the stronger state: releasing the particle afterwards has no effect, and it still
    // reports itself as fixed.
    b.p->fixed(false);
    EXPECT_TRUE(b.p->fixed());
    EXPECT_TRUE(b.p->isStatic());
}

TEST(Integration, InactiveParticleDoesNotStep) {
    Body b;
    b.p->setVelocity(MyVector(1, 0));
    b.p->active = false;
    b.p->integrate(1);
    EXPECT_EQ(*b.p->pos, MyVector(0, 0));
}

TEST(Mass, NegativeAndZeroMasses) {
    Particle p(0, 0);
    p.mass(-2);
    EXPECT_EQ(p.mass(), 0);
    // A negative mass is stored as 0, and the inverse of 0 is the finite 10000, so that formulas
    // multiplying by it stay free of infinity.
    EXPECT_EQ(p.inverseMass(), 10000);
    p.mass(4);
    EXPECT_EQ(p.inverseMass(), 0.25);
}

TEST(Forces, PointForceAndRotationalForce) {
    Body b;
    // Away from the point with magnitude strength / distance.
    b.p->pointForce(MyVector(4, 0), 8);
    EXPECT_NEAR(b.p->accel.x, -2, eps);
    EXPECT_NEAR(b.p->accel.y, 0, eps);
    b.p->accel = MyVector();
    // At distance zero there is no direction to push in and nothing to divide by; the particle is
    // pushed straight up with the full strength.
    b.p->pointForce(*b.p->pos, 3);
    EXPECT_EQ(b.p->accel, MyVector(0, -3));

    // Clockwise on screen: a particle above the centre is pushed to the right.
    Body top;
    top.p->setPosition(0, -10);
    top.p->rotationalForce(90, MyVector(0, 0));
    // The push is the length of the arc: 90 degrees at radius 10 is 10 * pi / 2, about 15.7, along
    // the tangent. The thrust form applies the same amount to the position at once.
    EXPECT_NEAR(top.p->accel.x, 10 * std::numbers::pi / 2, eps);
    EXPECT_NEAR(top.p->accel.y, 0, eps);
    top.p->rotationalThrust(90, MyVector(0, 0));
    EXPECT_NEAR(top.p->pos->x, 10 * std::numbers::pi / 2, eps);
}

TEST(Forces, AxisAlignedParentTakesTheForceForEveryone) {
    auto a = std::make_shared<KeltoObject>();
    a->axisAligned = true;
    auto p1 = a->newCircleParticle(0, 0, 1);
    auto p2 = a->newCircleParticle(10, 0, 1);
    p1->applyForce(MyVector(1, 0));
    EXPECT_EQ(p1->accel, MyVector(1, 0));
    EXPECT_EQ(p2->accel, MyVector(1, 0));
    p2->thrust(0, 2);
    EXPECT_EQ(*p1->pos, MyVector(0, 2));
    p1->setVelocity(MyVector(3, 0));
    // Calls on one member are handed to the whole assembly. The earlier thrust put p2 at (10, 2),
    // so a velocity of (3, 0) set through p1 places p2's old position at (7, 2).
    EXPECT_EQ(p2->old, MyVector(7, 2));
    // Without the hand-over, only the particle itself.
    p1->applyForce(MyVector(1, 0), false);
    EXPECT_EQ(p1->accel, MyVector(2, 0));
    EXPECT_EQ(p2->accel, MyVector(1, 0));
}

TEST(DetectionModes, LimitVelocityCutsTheSpeedAfterTheMove) {
    Body b;
    // Set before the mode, because the speed limit is taken from the radius when the mode is
    // chosen.
    b.p->radius = 10;
    b.p->setDetectionMode(1);
    b.p->setVelocity(MyVector(20, 0));
    b.p->integrate(1);
    EXPECT_EQ(*b.p->pos, MyVector(20, 0));  // the move itself is not cut back
    EXPECT_NEAR(b.p->velocity.x, 10, eps);
    // The limit pulls old up from 0 to 10, so the particle stays at 20 and the next step starts
    // with speed 10.
    EXPECT_NEAR(b.p->old.x, 10, eps);

    Body hybrid;
    hybrid.p->setDetectionMode(3);
    // Speed 6 exceeds the radius of 5, which turns raycasting on during the step. It is judged
    // again in later steps, so at speed 1 it goes off after the next integrate, not as soon as the
    // velocity is set.
    hybrid.p->setVelocity(MyVector(6, 0));
    hybrid.p->integrate(1);
    EXPECT_TRUE(hybrid.p->raycast());
    hybrid.p->integrate(1);  // still fast
    EXPECT_TRUE(hybrid.p->raycast());
    hybrid.p->setVelocity(MyVector(1, 0));
    hybrid.p->integrate(1);
    EXPECT_FALSE(hybrid.p->raycast());
}

TEST(DetectionModes, ModesAreClampedAndRaycastFollowsMode2) {
    Particle p(0, 0);
    p.setDetectionMode(9);
    EXPECT_EQ(p.getDetectionMode(), 3);
    // Mode 3 starts without raycasting, since there the speed decides; mode 2 turns it on at once.
    // Values out of range go to the nearest valid mode, 9 to 3 and -4 to 0.
    EXPECT_FALSE(p.raycast());
    p.setDetectionMode(2);
    EXPECT_TRUE(p.raycast());
    p.setDetectionMode(-4);
    EXPECT_EQ(p.getDetectionMode(), 0);
    EXPECT_FALSE(p.raycast());
    p.setReactionMode(5);
    EXPECT_EQ(p.getReactionMode(), 1);
}

TEST(Boxes, TouchingBoxesIntersectAndRaycastGrowsTheBox) {
    CircleParticle a(0, 0, 5), b(10, 3, 5);
    a.updateBoundingBox();
    b.updateBoundingBox();
    // The boxes span -5 to 5 and 5 to 15 in x, and a shared edge counts as contact. Moving b by
    // 0.5 opens a gap, seen once its box has been updated.
    EXPECT_TRUE(a.aabbIntersection(b));
    b.setPosition(10.5, 3);
    b.updateBoundingBox();
    EXPECT_FALSE(a.aabbIntersection(b));

    Particle p(5, 5);
    // With raycasting the box covers the path from old to the current position, so from (1, 9) to
    // (5, 5) the smallest x and the largest y both come from old.
    p.old = MyVector(1, 9);
    p.setDetectionMode(2);
    p.updateBoundingBox();
    EXPECT_EQ(p.minX, 1);
    EXPECT_EQ(p.maxY, 9);
}

TEST(Bounds, PlainAndCircleParticlesAreHeldInside) {
    const BoundingBox box(0, 0, 700, 500);
    Particle p(-5, 600);
    p.solveBoundsCollisions(box);
    EXPECT_EQ(*p.pos, MyVector(0, 500));
    // old stays outside while the position is clamped, which leaves a velocity of (5, -100)
    // pointing back into the box.
    EXPECT_EQ(p.old, MyVector(-5, 600));  // a thrust: the correction becomes speed

    CircleParticle c(-5, 250, 20);
    c.solveBoundsCollisions(box);
    EXPECT_EQ(*c.pos, MyVector(20, 250));
}

TEST(Clone, CopiesMotionAndMassOnly) {
    Body b;
    b.p->setVelocity(MyVector(1, 2));
    b.p->mass(3);
    b.p->friction = 0.7;
    const auto copy = b.p->clone();
    EXPECT_EQ(*copy->pos, *b.p->pos);
    // Compares pointers: the copy owns a position vector of its own, so moving one particle does
    // not drag the other along.
    EXPECT_NE(copy->pos, b.p->pos);
    EXPECT_EQ(copy->old, b.p->old);
    EXPECT_EQ(copy->mass(), 3);
    // Friction falls back to 0, the parent is not taken over, and the copy of a circle is a plain
    // particle, so a caller must set up surface, shape and assembly again.
    EXPECT_EQ(copy->friction, 0);
    EXPECT_EQ(copy->parent, nullptr);
    EXPECT_EQ(copy->kind(), ObjectKind::Particle);
}

TEST(Unload, EventsBracketTheRemoval) {
    auto a = std::make_shared<KeltoObject>();
    auto p = a->newCircleParticle(0, 0, 1);
    std::vector<std::string> seen;
    int key = 0;
    p->addEventListener("beforeUnload", &key, [&] {
        seen.push_back(std::string("before parent=") + (p->parent == a.get() ? "set" : "none") +
                       " listed=" + std::to_string(a->particles.size()));
    });
    // Same event and same key as above, so this listener is dropped and the first one stays. The
    // key may be used again for another event, which is why two entries are seen in the end.
    p->addEventListener("beforeUnload", &key, [&] { seen.push_back("duplicate"); });
    p->addEventListener("afterUnload", &key, [&] {
        seen.push_back("after parent=" + std::string(p->parent ? "set" : "none") +
                       " listed=" + std::to_string(a->particles.size()));
    });
    p->unload();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], "before parent=set listed=1");
    EXPECT_EQ(seen[1], "after parent=none listed=0");
}

TEST(Unload, SurvivesWhenTheAssemblyHeldTheLastReference) {
    auto a = std::make_shared<KeltoObject>();
    // A raw pointer on purpose: a shared one held here would keep the particle alive and hide the
    // case being tested. Once unload returns the pointer may dangle, so the checks read only the
    // flag and the assembly's list.
    CircleParticle* raw = a->newCircleParticle(0, 0, 1).get();
    bool after = false;
    raw->addEventListener("afterUnload", &after, [&] { after = true; });
    raw->unload();  // must not free the particle before its own unload returns
    EXPECT_TRUE(after);
    EXPECT_TRUE(a->particles.empty());
}

}  // namespace
}  // namespace keltoengine

/*
 * Builds small KeltoObject assemblies, some with a child assembly, and checks how they file,
 * configure, box, move and release their members. Results are read straight after each call; the
 * one step of motion is a single integrate in the rotation test. Speed is not stored on its own:
 * it is the gap between a particle's pos and its old, so the placement, scale and rotation tests
 * look at both to tell a plain shift from a thrust. Each test makes its own assemblies, while
 * materials are registered through static calls on MaterialFactory and so outlive an assembly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "keltoengine/core/KeltoObject.hpp"
#include "keltoengine/materials/MaterialFactory.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/particles/GuideParticle.hpp"
#include "keltoengine/particles/PolygonParticle.hpp"
#include "keltoengine/particles/WheelParticle.hpp"
#include "keltoengine/primitives/Surface.hpp"
#include "keltoengine/surfaces/DynamicSurface.hpp"
#include "keltoengine/utils/ArrayUtils.hpp"

namespace keltoengine {
namespace {

// Needed only where a rotation is checked, since the sine and cosine of 90 degrees leave rounding
// residue. The other comparisons here are exact.
constexpr double eps = 1e-9;

// Gives a new vector on every call, so two surfaces built from equal coordinates still do not
// share a joint.
std::shared_ptr<MyVector> v(double x, double y) {
    return std::make_shared<MyVector>(x, y);
}

// The lists go by broad kind: a wheel counts as a particle and a dynamic surface as a surface,
// hence two entries in each of those lists. A wheel's rim is in no list, yet its parent must be
// set along with the wheel's.
TEST(Membership, FactoriesFileEachKindInItsList) {
    KeltoObject a;
    auto c = a.newCircleParticle(0, 0, 1);
    auto w = a.newWheelParticle(0, 0, 1);
    auto g = a.newGuideParticle(0, 0);
    auto s = a.newSurface(v(0, 0), v(1, 0));
    auto d = a.newDynamicSurface(c, w);
    auto k = a.newKeltoObject();
    auto poly = a.addObject(std::make_shared<PolygonParticle>(0, 0));
    EXPECT_EQ(a.particles.size(), 2u);
    EXPECT_EQ(a.guides.size(), 1u);
    EXPECT_EQ(a.surfaces.size(), 2u);
    EXPECT_EQ(a.keltoObjects.size(), 1u);
    EXPECT_EQ(a.polygons.size(), 1u);
    EXPECT_EQ(k->parent, &a);
    EXPECT_EQ(w->rim->parent, &a);

    // A plain particle (or a rim) has no list: initialised, refused.
    auto plain = std::make_shared<Particle>(0, 0);
    // A null return does not mean the object was left untouched: its parent already points at the
    // assembly.
    EXPECT_EQ(a.addObject(plain), nullptr);
    EXPECT_EQ(plain->parent, &a);
    EXPECT_EQ(a.addObject(std::shared_ptr<CircleParticle>()), nullptr);

    EXPECT_EQ(a.removeObject(g.get()).get(), g.get());
    EXPECT_TRUE(a.guides.empty());
    EXPECT_EQ(g->parent, nullptr);
    EXPECT_EQ(a.removeObject(plain.get()), nullptr);
    EXPECT_EQ(a.removeObject(nullptr), nullptr);

    // Not listed: no list changes, but it is still released (and disposed when asked).
    auto stranger = std::make_shared<CircleParticle>(0, 0, 1);
    // The parent is set by hand, without filing the circle in a list, so that the release below
    // has something to clear.
    stranger->parent = &a;
    stranger->lastCollision.setInfo(c.get(), MyVector(0, 1), 1);
    EXPECT_EQ(a.removeObject(stranger.get(), true), stranger);
    EXPECT_EQ(a.particles.size(), 2u);
    EXPECT_EQ(stranger->parent, nullptr);
    EXPECT_TRUE(stranger->lastCollision.used);
}

// The assembly is given a reaction mode and nothing else, so the friction, bounce and traction
// seen on the wheel are the values an assembly starts with.
TEST(Inheritance, WheelInPhysicalAssemblyGetsTheDefaults) {
    KeltoObject world;
    world.setReactionMode(1);
    auto w = world.newWheelParticle(10, 20, 5);
    EXPECT_EQ(world.particles.front(), w);
    EXPECT_EQ(w->getReactionMode(), 1);
    EXPECT_EQ(w->friction, 0);
    EXPECT_EQ(w->bounce, 0.5);
    EXPECT_EQ(w->traction, 1);
    EXPECT_EQ(w->rim->parent, &world);
}

TEST(Inheritance, AssemblyAttributesOverrideTheMaterialTheyCarry) {
    // The name is particular to this test, and the material is removed at the end, because the
    // registry is shared with whatever else runs in the same program.
    MaterialFactory::addMaterial("inheritTestMud", 0.3, 0.1, 0.6, 0x112233);
    KeltoObject a;
    a.setMaterial("inheritTestMud");
    a.setFriction(0.7);
    auto c = a.newCircleParticle(0, 0, 1);
    EXPECT_EQ(c->color, 0x112233);
    ASSERT_TRUE(c->getMaterial());
    EXPECT_EQ(*c->getMaterial(), "inheritTestMud");
    // Friction comes from setFriction, called after setMaterial; bounce and traction were not set
    // separately and still show the material's 0.1 and 0.6.
    EXPECT_EQ(c->friction, 0.7);
    EXPECT_EQ(c->bounce, 0.1);
    EXPECT_EQ(c->traction, 0.6);

    // setTraction reaches the members only; later members get the assembly's own traction.
    a.setTraction(0.3);
    EXPECT_EQ(c->traction, 0.3);
    EXPECT_EQ(a.newCircleParticle(0, 0, 1)->traction, 0.6);

    // Modes reach members clamped; a child assembly inherits drag.
    a.drag = 0.25;
    a.setDetectionMode(7);
    auto child = a.newKeltoObject();
    EXPECT_EQ(child->drag, 0.25);
    EXPECT_EQ(child->getDetectionMode(), 3);

    KeltoObject noInherit;
    noInherit.inheritAttributesOnAdd = false;
    noInherit.setFriction(0.9);
    EXPECT_EQ(noInherit.newCircleParticle(0, 0, 1)->friction, 0);
    MaterialFactory::removeMaterial("inheritTestMud");
}

TEST(Inheritance, SettersReachMembersAndChildren) {
    KeltoObject a;
    auto c = a.newCircleParticle(0, 0, 1);
    auto g = a.newGuideParticle(0, 0);
    auto child = a.newKeltoObject();
    auto inner = child->newCircleParticle(0, 0, 1);
    a.setBounce(0.9);
    // Out of range on purpose: 4 arrives at the members as 1.
    a.setAllReactionModes(4);
    a.setFixed(true);
    EXPECT_EQ(inner->bounce, 0.9);
    EXPECT_EQ(inner->getReactionMode(), 1);
    EXPECT_TRUE(c->fixed());
    EXPECT_TRUE(g->fixed());
    EXPECT_TRUE(inner->fixed());
    // The false keeps the call from going down into child assemblies, so the inner circle stays at
    // 0.
    a.setFriction(0.4, false);
    EXPECT_EQ(c->friction, 0.4);
    EXPECT_EQ(inner->friction, 0);
    a.setDrag(0.1, false);  // drag always reaches every child assembly
    EXPECT_EQ(child->drag, 0.1);
}

// The box grows from a minimum of 10000 and a maximum of -10000, whose midpoint gives an empty
// assembly the centre (0, 0). A circle of radius 5 at x 10500 has its left edge at 10495, which is
// not below 10000, so minX stays at 10000 while maxX becomes 10505.
TEST(UnionBox, StartsFrom10000NotInfinity) {
    KeltoObject empty;
    EXPECT_EQ(empty.getCenter(), MyVector(0, 0));
    EXPECT_EQ(empty.minX, 10000);
    EXPECT_EQ(empty.maxX, -10000);

    KeltoObject far;
    far.newCircleParticle(10500, 200, 5);
    far.updateBoundingBox();
    EXPECT_EQ(far.minX, 10000);
    EXPECT_EQ(far.maxX, 10505);
    EXPECT_EQ(far.minY, 195);
    EXPECT_EQ(far.maxY, 205);

    // Guides do not count; surfaces and child assemblies do.
    KeltoObject mixed;
    // Were the guide counted, both minimums would be -500. Instead the surface's radius gives 0 -
    // 2 = -2, and the child's circle gives 200 + 10 = 210 and 50 + 10 = 60.
    mixed.newGuideParticle(-500, -500);
    mixed.newSurface(v(0, 0), v(100, 10), 2);
    mixed.newKeltoObject()->newCircleParticle(200, 50, 10);
    mixed.updateBoundingBox();
    EXPECT_EQ(mixed.minX, -2);
    EXPECT_EQ(mixed.minY, -2);
    EXPECT_EQ(mixed.maxX, 210);
    EXPECT_EQ(mixed.maxY, 60);
}

TEST(Static, AddingToAStaticAssemblyMakesStaticAndKeepsListsSorted) {
    KeltoObject ground;
    ground.makeStatic();
    auto s1 = ground.newSurface(v(100, 0), v(200, 0));
    auto s2 = ground.newSurface(v(0, 0), v(100, 0));
    auto c = ground.newCircleParticle(50, 50, 5);
    EXPECT_TRUE(s1->isStatic());
    EXPECT_TRUE(c->isStatic());
    // The surface added second starts at x 0, left of the first at x 100, so it has to move to the
    // front. The assembly's own box is current as well, with no updateBoundingBox call here.
    EXPECT_EQ(ground.surfaces.front(), s2);
    EXPECT_EQ(ground.minX, 0);

    // A static surface's dynamic ends become static too.
    KeltoObject a;
    auto p1 = a.newCircleParticle(0, 0, 1);
    auto p2 = a.newCircleParticle(10, 0, 1);
    auto d = a.newDynamicSurface(p1, p2);
    a.makeStatic();
    EXPECT_TRUE(p1->isStatic());
    EXPECT_TRUE(d->isStatic());
}

TEST(Placement, MoveKeepsVelocityAndSetCenterCanThrust) {
    KeltoObject a;
    auto c = a.newCircleParticle(0, 0, 5);
    auto child = a.newKeltoObject();
    auto inner = child->newCircleParticle(10, 0, 5);
    // Position and previous position shift together, so the circles are still at rest afterwards.
    a.move(3, 4);
    EXPECT_EQ(*inner->pos, MyVector(13, 4));
    EXPECT_EQ(inner->old, MyVector(13, 4));
    // After the move the circles span x -2 to 18 and y -1 to 9, which gives that centre. The shift
    // is therefore (-8, -4), and with the last argument true it is applied to pos alone: the
    // circle goes from (3, 4) to (-5, 0), its old stays behind, and the shift becomes speed.
    a.setCenter(0, 0, true);  // centre was (8, 4)
    EXPECT_EQ(*c->pos, MyVector(-5, 0));
    EXPECT_EQ(c->old, MyVector(3, 4));
}

TEST(Scale, UniformScaleChangesSizesStretchDoesNot) {
    KeltoObject a;
    auto c = a.newCircleParticle(10, 0, 2);
    auto w = a.newWheelParticle(-10, 0, 4);
    auto s = a.newSurface(v(0, 0), v(5, 5), 1);
    // Both factors are equal, so radii double too, the wheel's rim included. The previous position
    // is scaled with the position, so scaling adds no speed.
    a.scale(2, 2, false, MyVector(0, 0));
    EXPECT_EQ(*c->pos, MyVector(20, 0));
    EXPECT_EQ(c->old, MyVector(20, 0));
    EXPECT_EQ(c->radius, 4);
    EXPECT_EQ(w->rim->radius, 8);
    EXPECT_EQ(s->radius, 2);
    EXPECT_EQ(*s->vectorB, MyVector(5, 5));  // surface ends are not moved

    // With unequal factors a circle cannot keep its shape, so only positions stretch and the
    // radius stays 4.
    a.scale(2, 1, false, MyVector(0, 0));
    EXPECT_EQ(*c->pos, MyVector(40, 0));
    EXPECT_EQ(c->radius, 4);
    a.scale(-1, 1, false, MyVector(0, 0));  // a mirror is uniform in size
    EXPECT_EQ(*c->pos, MyVector(-40, 0));
    EXPECT_EQ(c->radius, 4);
}

TEST(Rotate, TurnsPositionsOnlySoTheTurnBecomesSpeed) {
    KeltoObject a;
    auto c = a.newCircleParticle(0, -10, 1);
    // With y pointing down, a quarter turn takes (0, -10) to (10, 0). As old is left at (0, -10),
    // the circle now has a speed of (10, 10), which the integrate below adds once more to reach
    // (20, 10).
    a.rotateAll(90, MyVector(0, 0));
    EXPECT_NEAR(c->pos->x, 10, eps);
    EXPECT_NEAR(c->pos->y, 0, eps);
    EXPECT_EQ(c->old, MyVector(0, -10));
    c->integrate(1);
    EXPECT_NEAR(c->pos->x, 20, eps);
    EXPECT_NEAR(c->pos->y, 10, eps);
}

TEST(Pick, SmallestParticleUnderThePoint) {
    KeltoObject a;
    auto big = a.newCircleParticle(0, 0, 10);
    auto small = a.newKeltoObject()->newCircleParticle(3, 0, 4);
    // The point lies inside both circles, 2 from the big one's centre and 1 from the small one's.
    // The smaller radius wins, even though that circle belongs to a child assembly.
    EXPECT_EQ(a.pickParticle(2, 0), small);
    EXPECT_EQ(a.pickParticle(-8, 0), big);
    EXPECT_EQ(a.pickParticle(50, 50), nullptr);
    // The third argument widens the reach: the point is 12 from the centre, outside the radius of
    // 10 but within 10 + 3.
    EXPECT_EQ(a.pickParticle(-12, 0, 3), big);
    KeltoObject empty;
    EXPECT_EQ(empty.pickParticle(0, 0), nullptr);
}

TEST(WholeAssembly, ForcesAndThrusts) {
    KeltoObject a;
    auto c = a.newCircleParticle(0, 0, 1);
    auto g = a.newGuideParticle(0, 0);
    auto child = a.newKeltoObject();
    auto inner = child->newCircleParticle(0, 0, 1);

    a.applyForce(MyVector(1, 0));
    EXPECT_EQ(c->accel, MyVector(1, 0));
    EXPECT_EQ(g->accel, MyVector(0, 0));  // guides take no forces
    EXPECT_EQ(inner->accel, MyVector(1, 0));

    // A thrust moves positions at once, with no step in between, so two of -9 add up to -18.
    // Guides take part here, unlike with forces.
    a.thrust(0, -9);
    a.thrust(0, -9);
    EXPECT_EQ(*c->pos, MyVector(0, -18));
    EXPECT_EQ(*g->pos, MyVector(0, -18));
    EXPECT_EQ(*inner->pos, MyVector(0, -18));

    // Rotational forces stay with the assembly's own particles.
    inner->accel = MyVector();
    a.rotationalForce(10, MyVector(0, 100));
    EXPECT_EQ(inner->accel, MyVector(0, 0));
    EXPECT_NE(c->accel, MyVector(1, 0));

    a.makeStatic();
    a.thrust(5, 5);
    EXPECT_EQ(*c->pos, MyVector(0, -18));
}

TEST(Lists, NothingIsRefusedAndThrustsComeBack) {
    KeltoObject a;
    EXPECT_EQ(a.removeConstraint(nullptr), nullptr);
    EXPECT_EQ(a.addConstraint(std::shared_ptr<Constraint>()), nullptr);
    auto t = a.newThrust(1, 2);
    EXPECT_EQ(a.thrusts.size(), 1u);
    // The test's own pointer keeps the thrust alive after removal, so the same address can be
    // looked up again and must no longer be found.
    EXPECT_EQ(a.removeThrust(t.get()), t);
    EXPECT_EQ(a.removeThrust(t.get()), nullptr);
}

// Every remove operation goes through popItem, and callers rely on the entry it hands back to
// keep a removed object alive after the list let go of it.
TEST(Lists, PopItemHandsBackTheFirstCopyOnly) {
    auto a = v(1, 0);
    auto b = v(2, 0);
    std::vector<std::shared_ptr<MyVector>> list{a, b, a};
    EXPECT_EQ(ArrayUtils::popItem(list, a.get()), a);
    EXPECT_EQ(list, (std::vector<std::shared_ptr<MyVector>>{b, a}));
    EXPECT_EQ(ArrayUtils::popItem(list, a.get()), a);  // the last element
    EXPECT_EQ(list, (std::vector<std::shared_ptr<MyVector>>{b}));
    const MyVector stranger;
    EXPECT_EQ(ArrayUtils::popItem(list, &stranger), nullptr);
    EXPECT_EQ(list.size(), 1u);

    std::weak_ptr<MyVector> watch;
    std::shared_ptr<MyVector> kept;
    {
        // The list is the vector's only owner and dies with this block. The weak pointer can then
        // still be live only if the returned entry took over ownership.
        std::vector<std::shared_ptr<MyVector>> only{std::make_shared<MyVector>(3, 4)};
        watch = only.front();
        kept = ArrayUtils::popItem(only, only.front().get());
    }
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(*kept, MyVector(3, 4));
}

TEST(Iterations, AtLeastOne) {
    KeltoObject a;
    EXPECT_EQ(a.getIterations(), 3);
    // Zero would mean no passes at all, so it is raised to 1.
    a.setIterations(0);
    EXPECT_EQ(a.getIterations(), 1);
}

TEST(Dispose, ReleasesMembers) {
    KeltoObject a;
    auto c = a.newCircleParticle(0, 0, 1);
    auto child = a.newKeltoObject();
    auto inner = child->newCircleParticle(0, 0, 1);
    a.setBounds(BoundingBox(0, 0, 1, 1));
    // Disposal goes down into child assemblies, so the inner circle loses its parent too. The test
    // holds its own pointers to both circles, which is why they can still be read afterwards.
    a.dispose();
    EXPECT_TRUE(a.particles.empty());
    EXPECT_TRUE(a.keltoObjects.empty());
    EXPECT_EQ(c->parent, nullptr);
    EXPECT_EQ(inner->parent, nullptr);
    EXPECT_FALSE(a.getBounds());
}

}  // namespace
}  // namespace keltoengine

/*
 * Checks surfaces on their own, without running a world: direct calls on plain surfaces between
 * two shared end vectors, and on dynamic surfaces that rest on two particles. The plain ones cover
 * the bounding box, the side a normal faces and material values. The dynamic ones measure how a
 * push given at a position t along the surface reaches the two end particles, read from their pos
 * and accel straight after the call, since no step integrates it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "keltoengine/core/KeltoObject.hpp"
#include "keltoengine/materials/MaterialFactory.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/primitives/Surface.hpp"
#include "keltoengine/surfaces/DynamicSurface.hpp"

namespace keltoengine {
namespace {

constexpr double eps = 1e-12;

std::shared_ptr<MyVector> v(double x, double y) {
    return std::make_shared<MyVector>(x, y);
}

// The surface holds the caller's vectors, so moving an end shows in the line at once, while the
// box stays stale until it is refreshed. With a.x = 200 the smaller x is the other end's 100, so
// minX becomes 100 - 5 = 95 and maxX 200 + 5 = 205.
TEST(Surface, SharedEndsMoveTheShapeBoxOnRefresh) {
    auto a = v(0, 0);
    Surface s(a, v(100, 20), 5);
    EXPECT_TRUE(s.fixed());
    EXPECT_STREQ(s.type(), "Surface");
    EXPECT_EQ(s.color, 0x663333);
    EXPECT_EQ(s.minX, -5);
    EXPECT_EQ(s.maxY, 25);
    a->x = 200;
    EXPECT_EQ(s.line.vectorA->x, 200);
    EXPECT_EQ(s.minX, -5);
    s.updateBoundingBox();
    EXPECT_EQ(s.minX, 95);
    EXPECT_EQ(s.maxX, 205);
}

TEST(Surface, NormalFacesThePoint) {
    Surface s(v(0, 0), v(10, 0));
    EXPECT_EQ(*s.getNormalAt(MyVector(5, 3)), MyVector(0, 1));
    EXPECT_EQ(*s.getNormalAt(MyVector(5, -3)), MyVector(0, -1));
    // Less than a unit behind: truncation keeps the unreversed normal.
    EXPECT_EQ(*s.getNormalAt(MyVector(5, -0.5)), MyVector(0, 1));
    // A reference point decides the side in place of the first argument: (5, 3) lies below the
    // line, yet the normal turns to face (5, -4).
    const MyVector reference(5, -4);
    EXPECT_EQ(*s.getNormalAt(MyVector(5, 3), &reference), MyVector(0, -1));
}

TEST(Surface, PlainSurfaceIgnoresPushesAndHasNoMass) {
    auto a = v(0, 0);
    Surface s(a, v(10, 0));
    s.thrust(5, 5);
    s.thrustAt(5, 5, 0.5);
    s.applyForce(MyVector(1, 1));
    s.pointForce(MyVector(1, 1), 5);
    EXPECT_EQ(*a, MyVector(0, 0));
    EXPECT_EQ(s.massOnSurface(0.5), 0);
}

// An unknown name changes nothing, not even the stored material. A known one copies its values
// into the surface, so registering the name again has no effect until setMaterial is called once
// more.
TEST(Surface, MaterialCopiesValuesOnlyWhenRegistered) {
    MaterialFactory::addMaterial("surfaceTestIce", 0.01, 0.2, 0.05, -1);
    Surface s(v(0, 0), v(10, 0));
    s.setMaterial("surfaceTestMissing");
    EXPECT_FALSE(s.getMaterial());
    EXPECT_EQ(s.bounce, 0.5);
    s.setMaterial("surfaceTestIce");
    EXPECT_EQ(s.friction, 0.01);
    EXPECT_EQ(s.bounce, 0.2);
    EXPECT_EQ(s.traction, 0.05);
    EXPECT_EQ(s.color, 0x663333);  // colour -1 leaves it
    MaterialFactory::addMaterial("surfaceTestIce", 0.5, 0.5, 1, 0);
    EXPECT_EQ(s.friction, 0.01);  // objects keep what they copied
    s.setMaterial("surfaceTestIce");
    EXPECT_EQ(s.color, 0);  // black is a colour
    // The registry is static and outlives this test, so the entry is taken out again.
    MaterialFactory::removeMaterial("surfaceTestIce");
    EXPECT_EQ(MaterialFactory::getMaterial("surfaceTestIce"), nullptr);
}

// Two free particles of radius 1, ten apart, carrying one dynamic surface. The members initialise
// in declaration order: the assembly must come first and the particles before the surface built on
// them.
struct Platform {
    KeltoObject assembly;
    std::shared_ptr<CircleParticle> a = assembly.newCircleParticle(0, 0, 1);
    std::shared_ptr<CircleParticle> b = assembly.newCircleParticle(10, 0, 1);
    std::shared_ptr<DynamicSurface> s = assembly.newDynamicSurface(a, b);
};

// The factors by which a push at t reaches each end. They need not add up to 1: at t = 0.5 each
// end gets 1.5 times the push.
struct ShareCase {
    double t;
    double shareA;
    double shareB;
};

class Distribution : public ::testing::TestWithParam<ShareCase> {};

TEST_P(Distribution, PushSharesAlongTheSurface) {
    const ShareCase c = GetParam();
    Platform p;
    // With t = 0.25 the push of 2 moves a by 2 * 1.25 = 2.5 and b by 2 * 0.75 = 1.5.
    p.s->thrustAt(0, 2, c.t);
    EXPECT_NEAR(p.a->pos->y, 2 * c.shareA, eps);
    EXPECT_NEAR(p.b->pos->y, 2 * c.shareB, eps);
    EXPECT_EQ(p.a->old.y, 0);  // a push, not a move

    Platform f;
    f.s->applyForceAt(MyVector(0, 2), c.t);
    EXPECT_NEAR(f.a->accel.y, 2 * c.shareA, eps);
    EXPECT_NEAR(f.b->accel.y, 2 * c.shareB, eps);
}

// Positions off the surface count as the nearer end: t = -3 shares like 0 and t = 7 like 1.
INSTANTIATE_TEST_SUITE_P(Shares, Distribution,
                         ::testing::Values(ShareCase{0, 1, 0}, ShareCase{0.25, 1.25, 0.75},
                                           ShareCase{0.5, 1.5, 1.5}, ShareCase{1, 0, 1},
                                           ShareCase{-3, 1, 0}, ShareCase{7, 0, 1}));

TEST(DynamicSurface, SharesScaleWithInverseMassAndSkipFixedEnds) {
    Platform heavy;
    heavy.b->mass(4);
    // Both ends have the factor 1.5 here, then each divides by its own mass: a moves 4 * 1.5 / 1 =
    // 6 and b 4 * 1.5 / 4 = 1.5.
    heavy.s->thrustAt(0, 4, 0.5);
    EXPECT_NEAR(heavy.a->pos->y, 6, eps);
    EXPECT_NEAR(heavy.b->pos->y, 1.5, eps);
    EXPECT_NEAR(heavy.s->massOnSurface(0.25), 4 * 0.25 + 1 * 0.75, eps);

    Platform pinned;
    pinned.a->fixed(true);
    // The fixed end's part is dropped, not handed over: b still moves 2 * 1.5 = 3.
    pinned.s->thrustAt(0, 2, 0.5);
    EXPECT_EQ(pinned.a->pos->y, 0);
    EXPECT_NEAR(pinned.b->pos->y, 3, eps);
}

// The fixed flag stops only the pushes given at a position. A whole push goes to both ends
// undivided, so each moves by the full 2.
TEST(DynamicSurface, FixedSurfaceStillPassesWholePushesToItsEnds) {
    Platform p;
    EXPECT_FALSE(p.s->fixed());
    p.s->fixed(true);
    p.s->thrustAt(0, 2, 0.5);
    p.s->applyForceAt(MyVector(0, 2), 0.5);
    EXPECT_EQ(p.a->pos->y, 0);
    EXPECT_EQ(p.b->accel.y, 0);
    p.s->thrust(0, 2);
    p.s->applyForce(MyVector(0, 1));
    EXPECT_EQ(p.a->pos->y, 2);
    EXPECT_EQ(p.b->pos->y, 2);
    EXPECT_EQ(p.a->accel.y, 1);
    EXPECT_EQ(p.b->accel.y, 1);
}

TEST(DynamicSurface, FollowsItsParticlesAndPointPushesProject) {
    Platform p;
    EXPECT_EQ(p.s->vectorA, p.a->pos);
    p.b->move(10, 0);
    EXPECT_EQ(p.s->length, 10);  // not kept current
    EXPECT_EQ(p.s->getLength(), 20);
    // The point projects to x = 5 on a surface now 20 long, so t = 5 / 20. Using the stale length
    // of 10 would give 0.5 and equal shares.
    p.s->thrustPoint(0, 2, MyVector(5, 7));  // t = 0.25
    EXPECT_NEAR(p.a->pos->y, 2.5, eps);
    EXPECT_NEAR(p.b->pos->y, 1.5, eps);
}

TEST(DynamicSurface, MakeStaticFreezesTheEnds) {
    Platform p;
    p.s->makeStatic();
    EXPECT_TRUE(p.a->isStatic());
    EXPECT_TRUE(p.b->isStatic());
    p.s->thrustAt(0, 2, 0.5);
    EXPECT_EQ(p.b->pos->y, 0);
}

}  // namespace
}  // namespace keltoengine

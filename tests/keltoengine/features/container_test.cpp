/*
 * Checks containers: a shell particle that takes part in the holder's world, and a separate
 * assembly of contents kept inside it. Each test builds a container through the world's factory,
 * puts particles or a surface into its objects, steps the world and measures distances from the
 * shell's centre. A particle's centre may go no further out than the shell's radius less its own.
 * The last tests cover taking a container out and disposing the world that holds it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "keltoengine/containers/CircleContainer.hpp"
#include "keltoengine/containers/WheelContainer.hpp"
#include "keltoengine/core/KeltoEngine.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/particles/WheelParticle.hpp"
#include "keltoengine/primitives/Surface.hpp"

namespace {

using namespace keltoengine;

// A world without gravity holding one circle container of radius 50 at (300, 250), well clear
// of the world's bounds.
class ContainerWorld : public ::testing::Test {
  protected:
    // With no gravity a shell moves only if its contents push it.
    void SetUp() override { world.setGravity(0, 0); }

    std::shared_ptr<CircleContainer> make(bool innerDynamics) {
        return world.newCircleContainer(300, 250, 50, innerDynamics);
    }
    static double distance(const CircleParticle& a, const CircleParticle& b) {
        return a.pos->distanceTo(*b.pos);
    }

    KeltoEngine world;
};

// Only the shell joins the world's particles. The contents keep a null parent, so the world
// reaches them through the container and not as one of its child assemblies.
TEST_F(ContainerWorld, AddingPutsTheShellAmongTheHoldersParticles) {
    auto c = make(true);
    ASSERT_EQ(world.containers.size(), 1u);
    EXPECT_EQ(c->parent, &world);
    ASSERT_EQ(world.particles.size(), 1u);
    EXPECT_EQ(world.particles[0], c->shell());
    EXPECT_EQ(c->shell()->parent, &world);
    EXPECT_EQ(c->objects->parent, nullptr);  // the contents are not a child assembly
    EXPECT_EQ(c->objects->getIterations(), 3);
    EXPECT_TRUE(c->objects->innerCollisions);
}

TEST_F(ContainerWorld, AFastInnerParticleStaysInside) {
    for (bool dynamics : {true, false}) {
        SCOPED_TRACE(dynamics ? "inner dynamics" : "no inner dynamics");
        // The fixture's world serves both passes. The first has nothing to remove and passes null;
        // the second takes out the earlier container, whose shell would otherwise lie exactly on
        // the new one.
        world.removeContainer(world.containers.empty() ? nullptr : world.containers[0].get(), true);
        auto c = make(dynamics);
        auto inner = c->objects->newCircleParticle(300, 250, 10);
        // Far more than the container's diameter of 100 in one step, so the particle would land
        // well outside if the wall did not bring it back.
        inner->setVelocity(MyVector(500, 130));
        for (int step = 0; step < 20; ++step) {
            world.mainLoop(1);
            // The limit is 50 - 10 = 40, and it must hold after each step, not just at the end.
            ASSERT_LE(distance(*inner, *c->shell()), 40 + 1e-9) << "after step " << step;
        }
    }
}

TEST_F(ContainerWorld, ContentsIgnoreTheWorldsGravityButFollowTheirOwnThrusts) {
    world.setGravity(0, 1);
    auto c = make(true);
    // The world's gravity does act on the shell; fixed, it stays put and the contents can be
    // measured against a still wall.
    c->shell()->fixed(true);
    auto inner = c->objects->newCircleParticle(300, 250, 10);
    for (int i = 0; i < 30; ++i) world.mainLoop(1);
    EXPECT_DOUBLE_EQ(inner->pos->y, 250);

    c->objects->newThrust(0, 1);
    for (int i = 0; i < 60; ++i) world.mainLoop(1);
    // The centre comes to rest at the shell's radius less its own below the middle: 50 - 10 = 40.
    EXPECT_NEAR(inner->pos->y, 250 + 40, 1e-6);  // resting on the bottom of the wall
}

TEST_F(ContainerWorld, OnlyInnerDynamicsLetTheContentsPushTheShell) {
    for (bool dynamics : {true, false}) {
        SCOPED_TRACE(dynamics ? "inner dynamics" : "no inner dynamics");
        // A fresh world for each pass, so nothing carries over from the one before.
        KeltoEngine w;
        w.setGravity(0, 0);
        auto c = w.newCircleContainer(300, 250, 50, dynamics);
        auto inner = c->objects->newCircleParticle(300, 250, 10);
        inner->setVelocity(MyVector(60, 0));
        for (int i = 0; i < 5; ++i) w.mainLoop(1);
        if (dynamics)
            EXPECT_GT(c->shell()->pos->x, 300);
        else
            EXPECT_DOUBLE_EQ(c->shell()->pos->x, 300);
    }
}

// The end at x = 200 is 100 from the centre and is pulled in to 50 - 5 = 45. The other is 30 away,
// within that limit, and must not move.
TEST_F(ContainerWorld, SurfaceEndsAreKeptInsideLessTheirThickness) {
    auto c = make(true);
    c->shell()->fixed(true);
    auto a = std::make_shared<MyVector>(200, 250);
    auto b = std::make_shared<MyVector>(330, 250);
    c->objects->newSurface(a, b, 5);
    world.mainLoop(1);
    EXPECT_NEAR(a->distanceTo(MyVector(300, 250)), 45, 1e-9);
    EXPECT_NEAR(b->x, 330, 1e-9);  // already inside
}

TEST_F(ContainerWorld, AWheelContainerIsAWheelOfTheHolder) {
    auto c = world.newWheelContainer(300, 250, 50);
    ASSERT_EQ(world.particles.size(), 1u);
    EXPECT_TRUE(world.particles[0]->isWheel());
    auto inner = c->objects->newCircleParticle(300, 250, 10);
    // Upwards at 300 a step, so the very first step already has to stop it at the wall.
    inner->setVelocity(MyVector(0, -300));
    world.mainLoop(1);
    EXPECT_LE(inner->pos->distanceTo(*c->shell()->pos), 40 + 1e-9);
}

TEST_F(ContainerWorld, UnloadTakesOutTheShellAndDisposesTheContents) {
    auto c = make(true);
    // Shell and contents are held here because unload drops the container's own pointer to its
    // contents, and their state is checked afterwards.
    auto shell = c->shell();
    auto contents = c->objects;
    contents->newCircleParticle(300, 250, 10);
    c->unload();
    EXPECT_TRUE(world.containers.empty());
    EXPECT_TRUE(world.particles.empty());
    EXPECT_EQ(shell->parent, nullptr);
    EXPECT_TRUE(contents->particles.empty());
    EXPECT_EQ(c->objects, nullptr);
    // A container already taken out is no longer found, so a second removal returns null.
    EXPECT_EQ(world.removeContainer(c.get()), nullptr);
    world.mainLoop(1);  // the world goes on without it
}

TEST_F(ContainerWorld, DisposingTheHolderLetsGoOfItsContainers) {
    auto c = make(true);
    world.dispose();
    EXPECT_TRUE(world.containers.empty());
    EXPECT_EQ(c->parent, nullptr);
}

}  // namespace

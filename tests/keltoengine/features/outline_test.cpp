/*
 * Runs a world with a recording context and checks that mainLoop draws only once rendering is on,
 * starting with a clear.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "Fakes.hpp"
#include "keltoengine/containers/CircleContainer.hpp"
#include "keltoengine/core/KeltoEngine.hpp"
#include "keltoengine/particles/CircleParticle.hpp"

namespace {

using namespace keltoengine;
using features_test::RecordingContext;

// Matches a whole recorded operation, wherever it stands in the list.
bool has(const RecordingContext& g, const std::string& op) {
    return std::find(g.ops.begin(), g.ops.end(), op) != g.ops.end();
}

TEST(Outlines, TheWorldDrawsItsFeaturesIntoTheContextOnlyWhenAskedTo) {
    KeltoEngine world;
    world.setGravity(0, 0);
    auto c = world.newCircleContainer(300, 250, 50);
    // Fixed, like the particle inside, so the magnet cannot shift the coordinates expected below.
    c->shell()->fixed(true);
    c->objects->newCircleParticle(300, 250, 10)->fixed(true);
    world.newMagnet(5, 100, 100);
    auto g = std::make_shared<RecordingContext>();
    // Set before the first loop, so the empty list proves the render switch.
    world.setRenderGraphics(g);

    world.mainLoop(1);
    EXPECT_TRUE(g->ops.empty());

    world.setRender(true);
    world.mainLoop(1);
    ASSERT_FALSE(g->ops.empty());
    EXPECT_EQ(g->ops.front(), "clear");         // each frame starts from a blank surface
    EXPECT_TRUE(has(*g, "circle 300 250 50"));  // the shell
    EXPECT_TRUE(has(*g, "circle 300 250 10"));  // the contents
    EXPECT_TRUE(has(*g, "move 90 100"));        // the magnet's cross
}

}  // namespace

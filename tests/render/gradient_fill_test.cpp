#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "render/Renderer.hpp"
#include "runtime/Runtime.hpp"
#include "support/WorstDifference.hpp"

namespace {

using rolvanes::render::Renderer;
using rolvanes::render::ScaleMode;

using testsupport::worstDifference;

// Shapes of the kinds the art fills with gradients: a rounded plate lit from above with a
// half-transparent stop, a ball lit off-centre, a ring (even-odd) whose focus sits on its rim,
// a star whose gradient runs past both ends of the shape, and a plate lit by a hard band.
std::shared_ptr<runtime::Sprite> gradientPieces() {
    auto s = std::make_shared<runtime::Sprite>();
    auto& g = s->graphics();
    g.lineStyle(2, 0x202020);
    g.beginLinearGradientFill({{0, 0xA0D060, 1}, {0.5, 0x508020, 0.6}, {1, 0x203010, 1}}, {0, -30},
                              {0, 30});
    g.drawRoundRect(-100, -30, 200, 60, 20, 20);
    g.endFill();
    g.beginRadialGradientFill({{0, 0xFFFFFF, 1}, {1, 0x303848, 1}}, {130, -10}, 30, {120, -20});
    g.drawCircle(130, -10, 30);
    g.endFill();
    g.beginRadialGradientFill({{0, 0xFFCC00, 1}, {1, 0xAA3300, 0.8}}, {-140, 0}, 35, {-140, -35});
    g.drawCircle(-140, 0, 35);
    g.drawCircle(-140, 0, 15);
    g.endFill();
    g.beginLinearGradientFill({{0.2, 0xFF0000, 1}, {0.8, 0x0000FF, 1}}, {-20, 40}, {20, 80});
    g.moveTo(0, 40);
    for (int i = 1; i <= 10; ++i) {
        double a = -M_PI / 2 + M_PI * i / 5, r = i % 2 ? 14 : 36;
        g.lineTo(r * std::cos(a), 76 + r * std::sin(a));
    }
    g.endFill();
    // A hard band: stops a hundredth apart, where a coarse colour table would step visibly.
    g.beginLinearGradientFill(
        {{0, 0x20C040, 1}, {0.49, 0x20C040, 1}, {0.5, 0xF0F0F0, 1}, {1, 0x6030A0, 1}}, {0, -80},
        {0, -40});
    g.drawRect(-60, -80, 120, 40);
    g.endFill();
    return s;
}

TEST(GradientFill, SamePictureAsCairoTurnedScaledFadedAndAtTheEdges) {
    struct Case {
        const char* name;
        int width, height;
        ScaleMode mode;
        double x, y, rotation, scaleX, scaleY, alpha;
    };
    const Case cases[] = {
        {"upright", 640, 480, ScaleMode::Stretch, 320, 240, 0, 1, 1, 1},
        {"turned at full HD", 1920, 1080, ScaleMode::Stretch, 320, 240, 23, 1, 1, 1},
        {"upside down, squashed", 800, 600, ScaleMode::Stretch, 300, 200, 181, 1.3, 0.7, 1},
        {"faded", 1000, 700, ScaleMode::Stretch, 320, 240, -61, 1, 1, 0.45},
        {"half off the canvas", 640, 480, ScaleMode::Stretch, 600, 20, 40, 1.5, 1.5, 1},
        // Bars at fractional offsets: the clip's edges cut through pixels.
        {"fitted with bars", 901, 479, ScaleMode::Fit, 40, 240, 12, 1, 1, 1},
    };
    for (const Case& c : cases) {
        runtime::Context context;
        auto pieces = gradientPieces();
        pieces->x = c.x, pieces->y = c.y, pieces->rotation = c.rotation;
        pieces->scaleX = c.scaleX, pieces->scaleY = c.scaleY, pieces->alpha = c.alpha;
        context.stage()->addChild(pieces);
        Renderer ours(c.width, c.height, c.mode), cairos(c.width, c.height, c.mode);
        ours.setRasterCache(false);
        cairos.setRasterCache(false);
        cairos.gradientFill().setEnabled(false);
        ours.render(*context.stage());
        cairos.render(*context.stage());
        EXPECT_LE(worstDifference(ours, cairos), 2) << c.name;
        EXPECT_GT(ours.gradientFill().fills(), 0u) << c.name << ": the fills must be ours";
        EXPECT_EQ(cairos.gradientFill().fills(), 0u) << c.name;
    }
}

// Each gradient's colours are kept between frames: a gradient redrawn in place or faded must be
// shown as it is now, and a gone picture's colours must go too.
TEST(GradientFill, KeptColoursFollowTheGradientAndGoWithIt) {
    runtime::Context context;
    auto plate = std::make_shared<runtime::Shape>();
    auto paint = [&](int from, int to) {
        plate->graphics().clear();
        plate->graphics().beginLinearGradientFill({{0, from, 1}, {1, to, 1}}, {-100, 0}, {100, 0});
        plate->graphics().drawEllipse(-100, -60, 200, 120);
        plate->graphics().endFill();
    };
    paint(0xFF0000, 0x0000FF);
    plate->x = 320, plate->y = 240;
    context.stage()->addChild(plate);
    Renderer ours(800, 600), cairos(800, 600);
    cairos.gradientFill().setEnabled(false);
    const auto frame = [&](const char* what) {
        plate->rotation += 3;  // turning: painted every frame, never from the raster cache
        ours.render(*context.stage());
        cairos.render(*context.stage());
        EXPECT_LE(worstDifference(ours, cairos), 2) << what;
    };
    frame("first colours");
    paint(0x00FF00, 0xFFFF00);
    frame("redrawn in place");
    plate->alpha = 0.4;
    frame("faded");
    plate->alpha = 1;
    frame("opaque again");
    EXPECT_GE(ours.gradientFill().fills(), 4u);
    // The plate's gradient, and at most the one it replaced: whether a redrawn gradient lands at
    // the old one's address is the allocator's choice (under the sanitizers it never does), and
    // the replaced entry waits to expire.
    EXPECT_LE(ours.cachedGradients(), 2u);
    EXPECT_GE(ours.cachedGradients(), 1u);

    context.stage()->removeChild(plate);
    for (int i = 0; i < 100; ++i) ours.render(*context.stage());
    EXPECT_EQ(ours.cachedGradients(), 0u) << "a gone picture's gradients must be forgotten";
}

}  // namespace

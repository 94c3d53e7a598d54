#include <gtest/gtest.h>

#include <cstdlib>

#include "render/Renderer.hpp"
#include "runtime/Runtime.hpp"
#include "support/WorstDifference.hpp"

namespace {

using rolvanes::render::Renderer;
using rolvanes::render::ScaleMode;

using testsupport::worstDifference;

class RasterCacheTest : public ::testing::Test {
  protected:
    runtime::Context context;
    runtime::Stage& stage = *context.stage();

    // Overlapping fills, a gradient, strokes of both kinds and a half-transparent group: the
    // cases where compositing a layer could differ from painting piece by piece.
    std::shared_ptr<runtime::Sprite> scene() {
        auto s = std::make_shared<runtime::Sprite>();
        auto& g = s->graphics();
        g.beginLinearGradientFill({{0, 0x2040FF, 1}, {1, 0xFFFFFF, 0.6}}, {0, 0}, {0, 200});
        g.drawRoundRect(20, 20, 300, 180, 30, 30);
        g.endFill();
        g.lineStyle(5, 0x000000, 0.7);
        g.beginFill(0xFF8800, 0.8);
        g.drawCircle(200, 120, 70);
        g.endFill();
        g.lineStyle(0, 0x00AA00);
        g.moveTo(10, 230);
        g.curveTo(200, 100, 400, 230);
        s->x = 13.3;
        s->y = 7.6;
        s->rotation = 3;
        auto faded = std::make_shared<runtime::Shape>();
        faded->graphics().beginFill(0x880088, 1);
        faded->graphics().drawEllipse(0, 0, 160, 90);
        faded->graphics().drawEllipse(40, 20, 160, 90);
        faded->graphics().endFill();
        faded->alpha = 0.5;
        faded->x = 380;
        faded->y = 260;
        s->addChild(faded);
        // Half on the stage, half off it: still drawn where it shows.
        auto edge = std::make_shared<runtime::Shape>();
        edge->graphics().lineStyle(12, 0x004400);
        edge->graphics().beginFill(0xCCFF00);
        edge->graphics().drawRect(0, 0, 120, 80);
        edge->graphics().endFill();
        edge->x = 590;
        edge->y = 420;
        s->addChild(edge);
        return s;
    }
};

TEST_F(RasterCacheTest, CachedFramesMatchPaintedOnesAtEveryScale) {
    stage.addChild(scene());
    struct Case {
        int width, height;
        ScaleMode mode;
    };
    for (const Case& c : {Case{640, 480, ScaleMode::Stretch}, Case{1000, 700, ScaleMode::Stretch},
                          Case{900, 480, ScaleMode::Fit}}) {
        Renderer cached(c.width, c.height, c.mode), painted(c.width, c.height, c.mode);
        painted.setRasterCache(false);
        for (int frame = 0; frame < 4; ++frame) {
            cached.render(stage);
            painted.render(stage);
            EXPECT_LE(worstDifference(cached, painted), 2)
                << c.width << "x" << c.height << " frame " << frame;
        }
        EXPECT_GT(cached.rasterCache().surfaces(), 0u) << "a still scene must come from the cache";
        EXPECT_EQ(painted.rasterCache().entries(), 0u);
    }
}

TEST_F(RasterCacheTest, ChangedOrMovedPictureIsDrawnAnew) {
    auto s = std::make_shared<runtime::Shape>();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(100, 100, 50, 50);
    s->graphics().endFill();
    stage.addChild(s);
    Renderer r(640, 480);
    for (int i = 0; i < 4; ++i) r.render(stage);
    ASSERT_EQ(r.rasterCache().surfaces(), 1u);
    ASSERT_EQ(r.pixel(125, 125), 0xFFFF0000u);

    // Redrawn in place: the same Drawing object, new commands.
    const runtime::Drawing* before = &s->graphics().drawing();
    s->graphics().clear();
    s->graphics().beginFill(0x0000FF);
    s->graphics().drawRect(100, 100, 50, 50);
    s->graphics().endFill();
    ASSERT_EQ(&s->graphics().drawing(), before) << "the fixture must redraw in place";
    r.render(stage);
    EXPECT_EQ(r.pixel(125, 125), 0xFF0000FFu);

    // Moved by a fraction of a pixel and then by whole ones: each frame where the object is.
    for (double x : {0.25, 30.0, 30.0, 30.0, 60.0}) {
        s->x = x;
        r.render(stage);
        EXPECT_EQ(r.pixel(static_cast<int>(125 + x), 125), 0xFF0000FFu) << x;
        EXPECT_EQ(r.pixel(static_cast<int>(95 + x), 125), 0xFFFFFFFFu) << x;
    }
    s->alpha = 0.5;
    r.render(stage);
    EXPECT_EQ(r.pixel(185, 125) & 0xff, 0xffu);
    EXPECT_NEAR(static_cast<int>((r.pixel(185, 125) >> 16) & 0xff), 128, 2);
}

// Every channel of every pixel of `a` lies, within 2 levels, between the values `b` has at the
// same place and one pixel to either side: `a` is `b` moved by less than a pixel sideways. The
// outermost columns are left out: what moves into them comes from beyond the canvas.
bool withinOnePixel(const Renderer& a, const Renderer& b) {
    const int w = a.canvas().width(), h = a.canvas().height();
    for (int y = 0; y < h; ++y)
        for (int x = 1; x + 1 < w; ++x)
            for (int k = 0; k < 32; k += 8) {
                int lo = 255, hi = 0;
                for (int dx = -1; dx <= 1; ++dx) {
                    int v = (b.pixel(x + dx, y) >> k) & 0xff;
                    lo = std::min(lo, v), hi = std::max(hi, v);
                }
                int v = (a.pixel(x, y) >> k) & 0xff;
                if (v < lo - 2 || v > hi + 2) return false;
            }
    return true;
}

TEST_F(RasterCacheTest, LargeSlidingPictureComesFromTheCacheWithinHalfAPixel) {
    // A backdrop wider than the stage, sliding left as the scene scrolls.
    auto backdrop = std::make_shared<runtime::Shape>();
    auto& g = backdrop->graphics();
    g.beginLinearGradientFill({{0, 0x3366CC, 1}, {1, 0xDDEEFF, 1}}, {0, 0}, {0, 480});
    g.drawRect(0, 0, 1400, 480);
    g.endFill();
    g.lineStyle(3, 0x224400);
    g.beginFill(0x66AA33);
    g.moveTo(0, 480);
    for (int x = 0; x <= 1400; x += 50) g.lineTo(x, 300 + (x % 100 == 0 ? -40 : 25));
    g.lineTo(1400, 480);
    g.endFill();
    stage.addChild(backdrop);

    Renderer cached(1280, 960), painted(1280, 960);
    painted.setRasterCache(false);
    // Whole device pixels (two per stage unit): the cached frames are the painted ones, up to the
    // few levels by which cairo's coverage differs from one pixel position to the next.
    for (int frame = 0; frame < 6; ++frame) {
        backdrop->x = -3.0 * frame;
        cached.render(stage);
        painted.render(stage);
        EXPECT_LE(worstDifference(cached, painted), 4) << "frame " << frame;
    }
    EXPECT_EQ(cached.rasterCache().surfaces(), 1u) << "the backdrop must come from the cache";
    EXPECT_EQ(cached.rasterCache().opaqueSurfaces(), 1u) << "an opaque backdrop is copied";
    // A fraction of a pixel: to the nearest whole one, never further.
    for (double x : {-18.3, -18.55, -19.1}) {
        backdrop->x = x;
        cached.render(stage);
        painted.render(stage);
        EXPECT_TRUE(withinOnePixel(cached, painted)) << x;
    }
    EXPECT_EQ(cached.rasterCache().surfaces(), 1u) << "sliding must not rasterise again";
}

// Copied rather than blended only where that cannot show: a backdrop with a hole, one whose
// edge slides into view, and a ground tile's earth under a sky-clear slope all still let the
// stage's colour through where they have nothing, and match what painting shows.
TEST_F(RasterCacheTest, OpaqueCopyNeverCoversWhatShouldShowThrough) {
    auto holed = std::make_shared<runtime::Shape>();
    holed->graphics().beginFill(0x204080);
    holed->graphics().drawRect(0, 0, 1400, 480);
    holed->graphics().drawRect(650, 200, 100, 80);  // even-odd: a window in the middle
    holed->graphics().endFill();
    auto edged = std::make_shared<runtime::Shape>();
    edged->graphics().beginFill(0x804020);
    edged->graphics().drawRect(0, 0, 1400, 480);
    edged->graphics().endFill();
    auto tile = std::make_shared<runtime::Shape>();
    tile->graphics().beginFill(0x6B4A2A);
    tile->graphics().moveTo(0, 330);
    tile->graphics().lineTo(1400, 170);
    tile->graphics().lineTo(1400, 480);
    tile->graphics().lineTo(0, 480);
    tile->graphics().endFill();
    struct Case {
        const char* name;
        std::shared_ptr<runtime::Shape> backdrop;
        double x;            // where it rests, then slides from
        int probeX, probeY;  // a canvas pixel (2 per stage unit) that must stay stage-white
        // cairo rasterises a long slanted edge into the cache's layer up to 10 levels off what
        // it paints on the clipped canvas (so it did before any copying); straight edges agree.
        int tolerance;
    };
    for (const Case& c : {Case{"hole", holed, -300, 2 * 400, 2 * 240, 4},
                          Case{"edge in view", edged, 40, 2 * 20, 2 * 240, 4},
                          Case{"sky over the slope", tile, -300, 2 * 300, 2 * 200, 10}}) {
        stage.removeChildren();
        stage.addChild(c.backdrop);
        Renderer cached(1280, 960), painted(1280, 960);
        painted.setRasterCache(false);
        for (int frame = 0; frame < 8; ++frame) {
            c.backdrop->x = c.x - (frame < 4 ? 0 : 2.0 * (frame - 3));
            cached.render(stage);
            painted.render(stage);
            const int probe = c.probeX - (frame < 4 ? 0 : 4 * (frame - 3));
            EXPECT_EQ(cached.pixel(probe, c.probeY), 0xFFFFFFFFu) << c.name << " frame " << frame;
            EXPECT_LE(worstDifference(cached, painted), c.tolerance)
                << c.name << " frame " << frame;
        }
        EXPECT_EQ(cached.rasterCache().surfaces(), 1u) << c.name;
        EXPECT_EQ(cached.rasterCache().opaqueSurfaces(), 1u) << c.name << ": copied in part";
    }
}

// Behind an opaque backdrop copied over the whole canvas the frame is not cleared first; once
// the backdrop no longer covers it, or is gone, the stage colour is back.
TEST_F(RasterCacheTest, StageColourReturnsWhenTheBackdropStopsCoveringIt) {
    auto backdrop = std::make_shared<runtime::Shape>();
    backdrop->graphics().beginFill(0x336699);
    backdrop->graphics().drawRect(0, 0, 1400, 480);
    backdrop->graphics().endFill();
    stage.addChild(backdrop);
    Renderer r(1280, 960);
    r.setBackground(0xFFCC00);
    for (int frame = 0; frame < 4; ++frame) r.render(stage);
    ASSERT_EQ(r.rasterCache().opaqueSurfaces(), 1u);
    EXPECT_EQ(r.pixel(5, 5), 0xFF336699u);
    backdrop->x = 100;  // its left edge slides into view
    r.render(stage);
    EXPECT_EQ(r.pixel(5, 5), 0xFFFFCC00u);
    EXPECT_EQ(r.pixel(400, 5), 0xFF336699u);
    backdrop->x = 0;
    for (int frame = 0; frame < 4; ++frame) r.render(stage);
    backdrop->visible = false;
    r.render(stage);
    EXPECT_EQ(r.pixel(640, 480), 0xFFFFCC00u);
}

TEST_F(RasterCacheTest, TilesScrollingTogetherOpenNoSeamAndRestExactly) {
    auto scroll = std::make_shared<runtime::Sprite>();
    stage.addChild(scroll);
    auto tile = [&](double x) {
        auto t = std::make_shared<runtime::Shape>();
        t->graphics().beginFill(0x00AA00);
        t->graphics().drawRect(0, 0, 400, 480);
        t->graphics().endFill();
        t->x = x;
        scroll->addChild(t);
    };
    tile(0);
    Renderer cached(1280, 960), painted(1280, 960);
    painted.setRasterCache(false);
    // The second tile comes into the scene later, so the two are rasterised at different
    // fractions of a pixel.
    for (int frame = 0; frame < 16; ++frame) {
        if (frame == 3) tile(400);
        scroll->x = -1.3 * frame;
        cached.render(stage);
        painted.render(stage);
        if (frame < 8) continue;
        const int seam = static_cast<int>(2 * (400 + scroll->x));
        int worstCached = 0, worstPainted = 0;  // the red a sky-white seam would show
        for (int x = seam - 2; x <= seam + 2; ++x) {
            worstCached = std::max(worstCached, int((cached.pixel(x, 480) >> 16) & 0xff));
            worstPainted = std::max(worstPainted, int((painted.pixel(x, 480) >> 16) & 0xff));
        }
        EXPECT_LE(worstCached, worstPainted + 8) << "frame " << frame;
    }
    EXPECT_EQ(cached.rasterCache().surfaces(), 2u);
    EXPECT_EQ(cached.rasterCache().rasterisations(), 2u) << "sliding must not rasterise again";
    // Stopped at a fraction of a pixel: exactly as painted again.
    for (int frame = 0; frame < 4; ++frame) {
        cached.render(stage);
        painted.render(stage);
    }
    EXPECT_LE(worstDifference(cached, painted), 2);
}

TEST_F(RasterCacheTest, MemoryStaysUnderTheCapAndGoneSceneryIsForgotten) {
    std::vector<std::shared_ptr<runtime::Shape>> shapes;
    for (int i = 0; i < 12; ++i) {
        auto s = std::make_shared<runtime::Shape>();
        s->graphics().beginFill(0x100000 * (i + 1));
        s->graphics().drawRect(i * 50, 0, 45, 480);
        s->graphics().endFill();
        stage.addChild(s);
        shapes.push_back(s);
    }
    Renderer r(1280, 960);
    const std::size_t cap = 4 << 20;  // room for some of the twelve strips, not all
    r.rasterCache().setByteCap(cap);
    for (int i = 0; i < 6; ++i) {
        r.render(stage);
        EXPECT_LE(r.rasterCache().bytes(), cap);
    }
    EXPECT_GT(r.rasterCache().surfaces(), 0u);
    EXPECT_LT(r.rasterCache().surfaces(), 12u);
    // Those left out stay out: no picture of a frame evicts another of the same frame, which
    // would rasterise them all again every frame.
    const auto rasterised = r.rasterCache().rasterisations();
    for (int i = 0; i < 3; ++i) r.render(stage);
    EXPECT_EQ(r.rasterCache().rasterisations(), rasterised);
    // Whatever was left out of the cache is still painted.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(r.pixel(i * 100 + 45, 500), 0xFF000000u | (0x100000u * (i + 1))) << i;

    // A level's scenery gone for good: its pixels go too, a few seconds later.
    for (auto& s : shapes) stage.removeChild(s);
    shapes.clear();
    for (int i = 0; i < 120; ++i) r.render(stage);
    EXPECT_EQ(r.rasterCache().entries(), 0u);
    EXPECT_EQ(r.rasterCache().bytes(), 0u);
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <tuple>

#include "render/Renderer.hpp"
#include "runtime/Runtime.hpp"

namespace {

using rolvanes::render::Renderer;
using rolvanes::render::ScaleMode;

// A hull and a spoked wheel, with a gradient and strokes, turning as a tank's parts turn.
std::shared_ptr<runtime::Shape> part(bool wheel) {
    auto s = std::make_shared<runtime::Shape>();
    auto& g = s->graphics();
    g.lineStyle(2.5, 0x1A1A1A);
    if (wheel) {
        g.beginRadialGradientFill({{0, 0xDDDDDD, 1}, {1, 0x303030, 1}}, {0, 0}, 14, {-4, -4});
        g.drawCircle(0, 0, 14);
        g.endFill();
        for (int i = 0; i < 3; ++i) {
            g.moveTo(-12 + i * 2, -6 * (i - 1));
            g.lineTo(12 - i * 2, 6 * (i - 1));
        }
    } else {
        g.beginLinearGradientFill({{0, 0x90B060, 1}, {1, 0x304010, 1}}, {0, -18}, {0, 18});
        g.drawRoundRect(-60, -18, 120, 36, 14, 14);
        g.endFill();
        g.beginFill(0xFFDD55);
        g.drawCircle(20, -4, 5);
        g.endFill();
    }
    return s;
}

// Every channel of every pixel of `a` in the box within `slack` levels of the range `b` has around
// it (3 × 3): `a` is `b` moved by less than a pixel, nothing more.
bool withinAPixel(const Renderer& a, const Renderer& b, int slack, std::pair<double, double> from,
                  std::pair<double, double> to) {
    for (int y = static_cast<int>(from.second); y < static_cast<int>(to.second); ++y)
        for (int x = static_cast<int>(from.first); x < static_cast<int>(to.first); ++x)
            for (int k = 0; k < 32; k += 8) {
                int lo = 255, hi = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int v = (b.pixel(x + dx, y + dy) >> k) & 0xff;
                        lo = std::min(lo, v), hi = std::max(hi, v);
                    }
                int v = (a.pixel(x, y) >> k) & 0xff;
                if (v < lo - slack || v > hi + slack) return false;
            }
    return true;
}

double meanDifference(const Renderer& a, const Renderer& b) {
    double sum = 0;
    for (int y = 0; y < a.canvas().height(); ++y)
        for (int x = 0; x < a.canvas().width(); ++x)
            for (int k = 0; k < 32; k += 8)
                sum +=
                    std::abs(int((a.pixel(x, y) >> k) & 0xff) - int((b.pixel(x, y) >> k) & 0xff));
    return sum / (4.0 * a.canvas().width() * a.canvas().height());
}

TEST(TurnCache, TurningPartsFromTheCacheLookAsPaintedAtEveryScale) {
    for (auto [w, h, mode] :
         {std::tuple{640, 480, ScaleMode::Stretch}, std::tuple{1920, 1080, ScaleMode::Stretch},
          std::tuple{1280, 720, ScaleMode::Fit}}) {
        runtime::Context context;
        runtime::Stage& stage = *context.stage();
        auto hull = part(false), wheel = part(true);
        stage.addChild(hull);
        stage.addChild(wheel);
        Renderer cached(w, h, mode), exact(w, h, mode);
        exact.setRasterCache(false);
        // A rocking hull and a rolling wheel; each pose comes twice, a fraction of a pixel
        // apart, so the second comes from the cache.
        auto box = [&](double x, double y) { return std::pair{x * w / 640, y * h / 480}; };
        for (int i = 0; i < 6; ++i) {
            for (double nudge : {0.0, 0.37}) {
                hull->rotation = 12 * std::sin(i * 0.7);
                hull->x = 200 + i * 3 + nudge;
                hull->y = 200;
                wheel->rotation = i * 23;
                wheel->x = 420 + nudge;
                wheel->y = 300 - i * 2.5;
                cached.render(stage);
                if (nudge == 0.0) continue;
                exact.render(stage);
                SCOPED_TRACE(testing::Message() << w << "x" << h << " pose " << i << " " << nudge);
                EXPECT_TRUE(withinAPixel(cached, exact, 6, box(120, 120), box(520, 380)));
                EXPECT_LT(meanDifference(cached, exact), 0.5);
            }
        }
        EXPECT_GE(cached.rasterCache().turned().rasterisations(), 10u) << "the cache must be used";
    }
}

TEST(TurnCache, BytesStayUnderTheCapAndAFadedPartIsPainted) {
    runtime::Context context;
    runtime::Stage& stage = *context.stage();
    auto hull = part(false);
    stage.addChild(hull);
    Renderer r(1280, 960);
    r.rasterCache().turned().setByteCap(3'000'000);  // room for about ten poses
    for (int i = 0; i < 200; ++i) {
        hull->rotation = (i / 2) * 3.0;  // each pose twice
        hull->x = 300 + (i % 2) * 0.5;
        hull->y = 240;
        r.render(stage);
        ASSERT_LE(r.rasterCache().turned().bytes(), 3'000'000u);
    }
    EXPECT_GT(r.rasterCache().turned().rasterisations(), 50u);

    // At half alpha a layer composited differs from its fills painted one by one: painted.
    auto before = r.rasterCache().turned().rasterisations();
    hull->alpha = 0.5;
    for (int i = 0; i < 20; ++i) {
        hull->rotation = (i / 2) * 3.0;
        hull->x = 300 + (i % 2) * 0.5;
        r.render(stage);
    }
    EXPECT_EQ(r.rasterCache().turned().rasterisations(), before);
}

}  // namespace

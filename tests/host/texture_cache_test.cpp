// The graphics card's textures: the cache's cap and its least-recently-used eviction, and a
// texture that cannot be made, which sends the presenter back to the CPU path without a gap.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/FrameInterpolator.hpp"
#include "host/sdl/GpuCompositor.hpp"
#include "host/sdl/Presenter.hpp"
#include "host/sdl/TextureCache.hpp"
#include "runtime/Runtime.hpp"

using rolvanes::host::GpuCompositor;
using rolvanes::host::Presenter;
using rolvanes::host::RendererChoice;
using rolvanes::host::TextureCache;
using rolvanes::host::TextureKey;

namespace {

// SDL's software renderer drawing into a surface: no display needed.
struct SurfaceRenderer {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 320, 240, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~SurfaceRenderer() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

// Picture `n` at a place of its own (`look` tells its looks there apart).
int places[8];
TextureKey key(int n, std::uint64_t look = 0) {
    TextureKey k;
    k.owner = &places[n];
    k.content = look;
    return k;
}

constexpr std::size_t kTexture = 64 * 64 * 4;

TEST(TextureCache, HoldsItsCapByEvictingTheLeastRecentlyUsed) {
    SurfaceRenderer sr;
    TextureCache cache(sr.renderer);
    cache.setByteCap(3 * kTexture);
    for (int n : {1, 2, 3}) ASSERT_TRUE(cache.make(key(n), 64, 64));
    cache.endFrame();
    ASSERT_TRUE(cache.find(key(1)));  // 2 is now the least recently used
    ASSERT_TRUE(cache.make(key(4), 64, 64));
    EXPECT_EQ(cache.bytes(), 3 * kTexture);
    EXPECT_EQ(cache.evictions(), 1u);
    EXPECT_FALSE(cache.find(key(2)));
    for (int n : {1, 3, 4}) EXPECT_TRUE(cache.find(key(n))) << n;

    // One larger than the whole cap is refused, and costs the others nothing.
    EXPECT_FALSE(cache.make(key(5), 128, 128));
    EXPECT_EQ(cache.entries(), 3u);
    // A lower cap evicts at once, the least recent first.
    cache.find(key(3));
    cache.setByteCap(kTexture);
    EXPECT_EQ(cache.entries(), 1u);
    EXPECT_TRUE(cache.find(key(3)));
}

// The clock's text or the tank's belt, redrawn: one texture at its place, refilled when the new
// look is the old one's size.
TEST(TextureCache, APictureRedrawnReplacesItsTexture) {
    SurfaceRenderer sr;
    TextureCache cache(sr.renderer);
    ASSERT_TRUE(cache.make(key(1, 100), 64, 64));
    ASSERT_TRUE(cache.make(key(1, 101), 64, 64));
    ASSERT_TRUE(cache.make(key(1, 102), 32, 64));
    ASSERT_TRUE(cache.make(key(2, 100), 64, 64));  // another place keeps its own
    EXPECT_EQ(cache.entries(), 2u);
    EXPECT_EQ(cache.made(), 3u);
    EXPECT_EQ(cache.refilled(), 1u);
    EXPECT_EQ(cache.bytes(), 32 * 64 * 4 + kTexture);
    EXPECT_FALSE(cache.find(key(1, 101)));
    EXPECT_TRUE(cache.find(key(1, 102)));
}

TEST(TextureCache, LetsGoOfTexturesUnusedForAWhile) {
    SurfaceRenderer sr;
    TextureCache cache(sr.renderer);
    ASSERT_TRUE(cache.make(key(1), 64, 64));
    ASSERT_TRUE(cache.make(key(2), 64, 64));
    for (std::uint64_t f = 0; f <= TextureCache::kIdleFrames; ++f) {
        cache.find(key(2));
        cache.endFrame();
    }
    EXPECT_FALSE(cache.find(key(1)));
    EXPECT_TRUE(cache.find(key(2)));
    EXPECT_EQ(cache.bytes(), kTexture);
}

// A stage with a picture on it, as small as shows the fault.
std::shared_ptr<runtime::Shape> square(runtime::Stage& stage) {
    auto shape = std::make_shared<runtime::Shape>();
    shape->graphics().beginFill(0x3366CC);
    shape->graphics().drawRect(0, 0, 100, 80);
    shape->graphics().endFill();
    shape->x = 40;
    shape->y = 30;
    shape->rotation = 20;
    stage.addChild(shape);
    return shape;
}

TEST(GpuCompositor, SaysSoWhenATextureCannotBeMade) {
    SurfaceRenderer sr;
    runtime::Context context;
    square(*context.stage());
    GpuCompositor gpu(sr.renderer);
    auto viewport = rolvanes::render::Viewport::of(320, 240, rolvanes::render::ScaleMode::Stretch);
    EXPECT_TRUE(gpu.compose(*context.stage(), viewport, 320, 240, 0xFFFFFF, 0));
    gpu.textures().clear();
    gpu.textures().setFactory([](SDL_Renderer*, int, int) { return nullptr; });
    EXPECT_FALSE(gpu.compose(*context.stage(), viewport, 320, 240, 0xFFFFFF, 0));
    EXPECT_NE(gpu.error().find("cannot make a texture"), std::string::npos) << gpu.error();
}

// A ghost faded as one picture moves its parts every frame: one raster a frame for the whole of
// it, its texture refilled in place, and none while it holds still.
TEST(GpuCompositor, AGroupFadedAsOneIsOneTextureRemadeWhenAPartMoves) {
    SurfaceRenderer sr;
    runtime::Context context;
    auto ghost = std::make_shared<runtime::Sprite>();
    ghost->alpha = 0.5;
    ghost->alphaAsOne = true;
    context.stage()->addChild(ghost);
    auto hull = square(*context.stage());
    auto wheel = square(*context.stage());
    wheel->x += 30;
    ghost->addChild(hull);  // taken from the stage into the ghost
    ghost->addChild(wheel);
    GpuCompositor gpu(sr.renderer);
    auto viewport = rolvanes::render::Viewport::of(320, 240, rolvanes::render::ScaleMode::Stretch);
    auto frame = [&] {
        ASSERT_TRUE(gpu.compose(*context.stage(), viewport, 320, 240, 0xFFFFFF, 0));
        gpu.endFrame();
    };
    frame();
    EXPECT_EQ(gpu.rasterisations(), 1u);
    EXPECT_EQ(gpu.textures().entries(), 1u);
    frame();
    EXPECT_EQ(gpu.rasterisations(), 1u) << "held still";
    for (int i = 1; i <= 3; ++i) {
        wheel->rotation += 3;
        frame();
        EXPECT_EQ(gpu.rasterisations(), 1u + i);
    }
    EXPECT_EQ(gpu.textures().entries(), 1u);
    EXPECT_EQ(gpu.textures().made(), 1u);
    EXPECT_EQ(gpu.textures().refilled(), 3u);
}

class PresenterFallback : public ::testing::Test {
  protected:
    PresenterFallback() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
    }
    ~PresenterFallback() override { SDL_Quit(); }
};

TEST_F(PresenterFallback, AFailedTextureOrALostDeviceDrawsOnTheCpuFromThenOn) {
    for (bool lost : {false, true}) {
        runtime::Context context;
        square(*context.stage());
        rolvanes::host::FrameInterpolator interpolator;
        interpolator.capture(*context.stage());
        Presenter presenter;
        std::string why = presenter.open("test", false, rolvanes::render::ScaleMode::Stretch,
                                         RendererChoice::Gpu);
        if (!why.empty()) GTEST_SKIP() << why;
        ASSERT_TRUE(presenter.composing());
        EXPECT_EQ(presenter.rendererName().rfind("gpu/", 0), 0u) << presenter.rendererName();
        const auto mode = rolvanes::render::ScaleMode::Stretch;
        ASSERT_TRUE(presenter.draw(*context.stage(), interpolator, 1.0, mode, {}));
        presenter.show();

        if (lost) {
            presenter.deviceLost("the device was reset");
        } else {
            presenter.compositor()->textures().clear();
            presenter.compositor()->textures().setFactory(
                [](SDL_Renderer*, int, int) { return nullptr; });
        }
        // The picture that found the texture missing is drawn all the same, on the CPU.
        EXPECT_TRUE(presenter.draw(*context.stage(), interpolator, 1.0, mode, {})) << lost;
        presenter.show();
        EXPECT_FALSE(presenter.composing()) << lost;
        EXPECT_EQ(presenter.rendererName().rfind("cpu/", 0), 0u) << presenter.rendererName();
        const auto* canvas = presenter.canvas();
        ASSERT_TRUE(canvas);
        // The square's colour, on the CPU's canvas.
        auto [w, h] = std::pair{canvas->width(), canvas->height()};
        EXPECT_EQ(canvas->pixel(w * 90 / 640, h * 90 / 480) & 0xFFFFFF, 0x3366CCu) << lost;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

}  // namespace

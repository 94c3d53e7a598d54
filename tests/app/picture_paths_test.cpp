// The window's two ways of making a picture, against each other on the game as the executable runs
// it: the stage composed on the graphics card (GpuCompositor, on SDL's software renderer, read
// back with SDL_RenderReadPixels) and drawn by cairo (render::Renderer) come out the same, up to
// the filtering of a texture.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/HeadlessGame.hpp"
#include "host/sdl/GpuCompositor.hpp"
#include "render/Renderer.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/Shape.hpp"
#include "runtime/Sprite.hpp"

using rolvanes::app::HeadlessGame;
using rolvanes::host::GpuCompositor;
using rolvanes::render::Renderer;
using rolvanes::render::ScaleMode;
using rolvanes::render::Viewport;

namespace {

// Straight 0xAARRGGBB pixels of a picture, row by row.
struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
    std::uint32_t at(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
};

Picture onCpu(const runtime::Stage& stage, int w, int h, ScaleMode mode) {
    Renderer r(w, h, mode);
    r.render(stage);
    Picture p{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.px.push_back(r.pixel(x, y));
    return p;
}

// On SDL's software renderer drawing into a surface of its own; empty when a texture failed.
Picture onGpu(const runtime::Stage& stage, int w, int h, ScaleMode mode,
              std::uint64_t* rasterisations = nullptr, int times = 1) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    Picture p{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h)};
    bool ok = true;
    {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        GpuCompositor gpu(sdl);
        for (int i = 0; i < times && ok; ++i) {
            ok = gpu.compose(stage, Viewport::of(w, h, mode), w, h, 0xFFFFFF, 0x000000);
            gpu.endFrame();
        }
        if (rasterisations) *rasterisations = gpu.rasterisations();
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, p.px.data(), w * 4);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    if (!ok) p.px.clear();
    return p;
}

// The share of pixels of `a` with a channel more than `slack` levels outside the range that `b`
// has around the same pixel (3 × 3): texture filtering and whole-pixel placement move an edge by
// less than a pixel, which stays within that range; a picture misplaced, turned the wrong way,
// faded twice, of another colour or missing does not.
double beyondAPixel(const Picture& a, const Picture& b, int slack) {
    std::size_t beyond = 0;
    for (int y = 1; y + 1 < a.h; ++y)
        for (int x = 1; x + 1 < a.w; ++x)
            for (int k = 0; k < 24; k += 8) {
                int lo = 255, hi = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int v = (b.at(x + dx, y + dy) >> k) & 0xff;
                        lo = std::min(lo, v), hi = std::max(hi, v);
                    }
                int v = (a.at(x, y) >> k) & 0xff;
                if (v < lo - slack || v > hi + slack) {
                    ++beyond;
                    break;
                }
            }
    return static_cast<double>(beyond) / (static_cast<double>(a.w - 2) * (a.h - 2));
}

double meanDifference(const Picture& a, const Picture& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.px.size(); ++i)
        for (int k = 0; k < 24; k += 8)
            sum += std::abs(static_cast<int>((a.px[i] >> k) & 0xff) -
                            static_cast<int>((b.px[i] >> k) & 0xff));
    return sum / (3.0 * static_cast<double>(a.px.size()));
}

// From the start screen (Enter on its main button) into play.
void intoPlay(HeadlessGame& g) {
    g.host.run(12);
    g.context.stage()->queueKeyDown(13);
    g.host.run(1);
    g.context.stage()->queueKeyUp(13);
    ASSERT_TRUE(g.runIntoPlay(200));
}

void hold(HeadlessGame& g, int key, int frames) {
    g.context.stage()->queueKeyDown(key);
    g.host.run(frames);
    g.context.stage()->queueKeyUp(key);
    g.host.run(1);
}

// A translucent container of overlapping parts faded as one picture, one part turned: where they
// overlap only the top part shows, as on the CPU path; faded part by part, the lower would show
// through.
void addGhost(HeadlessGame& g) {
    auto part = [](double x, double y, double w, double h, int colour) {
        auto s = std::make_shared<runtime::Shape>();
        s->graphics().beginFill(colour, 1);
        s->graphics().drawRect(x, y, w, h);
        s->graphics().endFill();
        return s;
    };
    auto ghost = std::make_shared<runtime::Sprite>();
    ghost->x = 180.3;
    ghost->y = 140.6;
    ghost->alpha = 0.45;
    ghost->alphaAsOne = true;
    ghost->addChild(part(0, 0, 220, 160, 0x000000));
    auto top = part(-60, -40, 120, 80, 0x00C0FF);
    top->x = 200;
    top->y = 90;
    top->rotation = 25;
    ghost->addChild(top);
    ghost->addChild(part(60, 40, 180, 100, 0xFF2000));
    g.context.stage()->addChild(ghost);
}

struct Scene {
    const char* name;
    int level;
    std::function<void(HeadlessGame&)> setUp;
    int w, h;
    ScaleMode mode;
};

class PicturePaths : public ::testing::TestWithParam<Scene> {};

TEST_P(PicturePaths, TheGraphicsCardsPictureIsTheCpusWithinAFewLevels) {
    const Scene& scene = GetParam();
    HeadlessGame game(scene.level, 7);
    scene.setUp(game);
    const runtime::Stage& stage = *game.context.stage();
    Picture cpu = onCpu(stage, scene.w, scene.h, scene.mode);
    Picture gpu = onGpu(stage, scene.w, scene.h, scene.mode);
    ASSERT_FALSE(gpu.px.empty());
    // Each way round: nothing on one picture that the other lacks. (SDL's software renderer
    // samples a turned texture at the nearest texel, where a card filters it: the turned tank's
    // edges are a little jagged, a few hundredths of a percent of the picture.)
    EXPECT_LT(beyondAPixel(gpu, cpu, 12), 0.002) << scene.name;
    EXPECT_LT(beyondAPixel(cpu, gpu, 12), 0.002) << scene.name;
    EXPECT_LT(meanDifference(cpu, gpu), 3.0) << scene.name;
}

INSTANTIATE_TEST_SUITE_P(Scenes, PicturePaths,
                         ::testing::Values(Scene{"start screen", 0,
                                                 [](HeadlessGame& g) { g.host.run(12); }, 960, 720,
                                                 ScaleMode::Stretch},
                                           Scene{"level 3 in play, the tank driven and tilted", 3,
                                                 [](HeadlessGame& g) {
                                                     intoPlay(g);
                                                     hold(g, 38, 90);
                                                     hold(g, 37, 12);
                                                 },
                                                 1920, 1080, ScaleMode::Stretch},
                                           Scene{"level 8 in play, the scene at half alpha", 8,
                                                 [](HeadlessGame& g) {
                                                     intoPlay(g);
                                                     hold(g, 38, 60);
                                                     g.context.stage()->getChildAt(0)->alpha = 0.5;
                                                 },
                                                 960, 720, ScaleMode::Stretch},
                                           Scene{"level 2 in play with a ghost faded as one", 2,
                                                 [](HeadlessGame& g) {
                                                     intoPlay(g);
                                                     hold(g, 38, 30);
                                                     addGhost(g);
                                                 },
                                                 1920, 1080, ScaleMode::Stretch},
                                           Scene{"level 5 in play with bars", 5,
                                                 [](HeadlessGame& g) {
                                                     intoPlay(g);
                                                     hold(g, 38, 45);
                                                 },
                                                 1280, 600, ScaleMode::Fit}),
                         [](const ::testing::TestParamInfo<Scene>& info) {
                             std::string n;
                             for (const char* c = info.param.name; *c && n.size() < 40; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) n += *c;
                             return n;
                         });

// A steady scene is rasterised once: the second picture and those after it come from textures.
TEST(PicturePaths, ASteadySceneIsRasterisedOnlyOnce) {
    HeadlessGame game(0, 7);
    game.host.run(12);  // the start screen, which holds still
    std::uint64_t once = 0, thrice = 0;
    onGpu(*game.context.stage(), 960, 720, ScaleMode::Stretch, &once, 1);
    onGpu(*game.context.stage(), 960, 720, ScaleMode::Stretch, &thrice, 3);
    EXPECT_GT(once, 0u);
    EXPECT_EQ(thrice, once);
}

}  // namespace

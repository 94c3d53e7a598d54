// The input router on its own: events handed to it directly, the window's mapping faked.
#include <gtest/gtest.h>

#include "host/sdl/InputRouter.hpp"
#include "host/sdl/Presenter.hpp"
#include "runtime/Runtime.hpp"

using rolvanes::host::InputClock;
using rolvanes::host::InputRouter;
using rolvanes::host::PointerSpace;

namespace {

// A window of 1280 × 960 points showing the stage at twice its size.
class DoubleSize : public PointerSpace {
  public:
    rolvanes::render::StagePoint toStage(double x, double y) const override {
        return {x / 2, y / 2};
    }
    std::pair<int, int> windowPoints() const override { return {1280, 960}; }
};

SDL_Event keyEvent(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}

TEST(InputRouter, KeysGoThroughTheBindingTable) {
    runtime::Context context;
    std::vector<int> down, up;
    context.stage()->addEventListener(
        runtime::KeyboardEvent::KEY_DOWN, &down, [&down](runtime::Event& e) {
            down.push_back(static_cast<runtime::KeyboardEvent&>(e).keyCode);
        });
    context.stage()->addEventListener(
        runtime::KeyboardEvent::KEY_UP, &up, [&up](runtime::Event& e) {
            up.push_back(static_cast<runtime::KeyboardEvent&>(e).keyCode);
        });
    InputClock clock;
    DoubleSize space;
    InputRouter router(context, nullptr, nullptr, clock, space);
    namespace K = runtime::Keyboard;
    router.bindings().bind(SDLK_w, K::UP);  // a second key for driving forwards
    router.bindings().bind(SDLK_LEFT, -1);  // taken away from the game
    router.bindings().bind(SDLK_d, K::RIGHT);
    for (SDL_Keycode sym : {SDLK_w, SDLK_LEFT, SDLK_d, SDLK_DOWN}) {
        router.handle(keyEvent(SDL_KEYDOWN, sym));
        router.handle(keyEvent(SDL_KEYUP, sym));
    }
    context.advanceFrame();
    EXPECT_EQ(down, (std::vector<int>{K::UP, K::RIGHT, K::DOWN}));
    EXPECT_EQ(up, (std::vector<int>{K::UP, K::RIGHT, K::DOWN}));

    // While a replay plays, live keys wait; a key the stage never got is never let go either.
    down.clear();
    up.clear();
    clock.live = false;
    router.handle(keyEvent(SDL_KEYDOWN, SDLK_SPACE));
    router.handle(keyEvent(SDL_KEYUP, SDLK_SPACE));
    context.advanceFrame();
    EXPECT_TRUE(down.empty());
    EXPECT_TRUE(up.empty());
}

TEST(InputRouter, ClicksAreMappedThroughThePointerSpace) {
    runtime::Context context;
    std::vector<runtime::Point> clicks;
    context.stage()->addEventListener(runtime::MouseEvent::CLICK, &clicks,
                                      [&clicks](runtime::Event& e) {
                                          auto& m = static_cast<runtime::MouseEvent&>(e);
                                          clicks.push_back({m.stageX, m.stageY});
                                      });
    InputClock clock;
    DoubleSize space;
    InputRouter router(context, nullptr, nullptr, clock, space);
    SDL_Event e{};
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 640;
    e.button.y = 300;
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        e.type = type;
        router.handle(e);
    }
    e.button.x = 1400;  // beyond the stage: nothing
    router.handle(e);
    context.advanceFrame();
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_DOUBLE_EQ(clicks[0].x, 320);
    EXPECT_DOUBLE_EQ(clicks[0].y, 150);
}

TEST(DrawingSize, HugeOrNarrowWindowsAreDrawnWithinTheCapsInTheirProportions) {
    using rolvanes::host::drawingSize;
    struct Case {
        int w, h, maxTexW, maxTexH;
        double maxPixels;
        int wantW, wantH;
    };
    const Case cases[] = {
        {960, 720, 16384, 16384, 4e6, 960, 720},        // small: as it is
        {32767, 32767, 16384, 16384, 4e6, 2000, 2000},  // the memory bound
        {32767, 320, 8192, 8192, 1e9, 8192, 80},        // the texture's width
        {320, 32767, 16384, 4096, 1e9, 40, 4096},       // the texture's height
        {0, 0, 0, 0, 4e6, 1, 1},                        // a collapsed window
        {40000, 1, 8192, 8192, 4e6, 8192, 1},           // never a side of 0
    };
    for (const Case& c : cases) {
        auto [w, h] = drawingSize(c.w, c.h, c.maxTexW, c.maxTexH, c.maxPixels);
        EXPECT_NEAR(w, c.wantW, 1) << c.w << "x" << c.h;
        EXPECT_NEAR(h, c.wantH, 1) << c.w << "x" << c.h;
    }
}

}  // namespace

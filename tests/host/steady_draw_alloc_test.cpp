// Drawing a steady scene between frames must not allocate: every allocation of the program is
// counted here while pictures are drawn, so this file is its own test program.
#include <gtest/gtest.h>

#include <memory>

#include "host/sdl/DesktopServices.hpp"
#include "host/FrameInterpolator.hpp"
#include "host/sdl/HostOverlays.hpp"
#include "render/Renderer.hpp"
#include "runtime/Runtime.hpp"
#include "support/CountingAllocator.hpp"

// Builds a scene that moves every frame, runs it until its buffers have grown, then counts
// allocations over 60 more frames, each drawn as two blended pictures with the overlays on top.
// The game frame and the capture run while counting is on, so they must not allocate either.
TEST(SteadyDraw, BlendedPicturesWithTheControlPadAllocateNothing) {
    runtime::Context context;
    runtime::Stage& stage = *context.stage();
    auto scene = std::make_shared<runtime::Sprite>();
    stage.addChild(scene);
    std::vector<std::shared_ptr<runtime::Shape>> movers;
    for (int i = 0; i < 40; ++i) {
        auto s = std::make_shared<runtime::Shape>();
        s->graphics().lineStyle(2, 0x202020);
        s->graphics().beginFill(0x30a050);
        s->graphics().drawCircle(0, 0, 8 + i % 5);
        s->x = i * 15;
        s->y = 200 + (i % 7) * 10;
        scene->addChild(s);
        movers.push_back(s);
    }
    auto label = std::make_shared<runtime::TextField>();
    label->text = "01:54";
    label->boxWidth = 100;
    label->boxHeight = 30;
    stage.addChild(label);
    // Movement is what gives the interpolator something to blend; the label's text stays the same
    // throughout, so new text is not part of what is measured.
    stage.addEventListener(runtime::Event::ENTER_FRAME, &stage, [&](runtime::Event&) {
        scene->x -= 3;
        for (auto& m : movers) m->rotation += 5;
    });

    rolvanes::host::DesktopServices::Settings settings;
    settings.leaderboardPath = "";
    settings.touchControls = true;
    rolvanes::host::DesktopServices services(settings);
    services.showKeyboard();
    rolvanes::host::FrameInterpolator interpolator;
    rolvanes::host::HostOverlays overlays;
    rolvanes::render::Renderer renderer(960, 720);
    std::array<bool, 5> held{true, false, false, false, true};

    // The order matters: capture follows the frame's changes, apply puts blended positions on the
    // stage for rendering, and restore takes them off again before the next picture or game frame.
    auto frameAndTwoPictures = [&] {
        context.advanceFrame();
        interpolator.capture(stage);
        for (double t : {0.25, 0.75}) {
            interpolator.apply(t);
            renderer.render(stage);
            interpolator.restore();
            overlays.paint(renderer, services, held);
        }
    };
    for (int i = 0; i < 10; ++i) frameAndTwoPictures();  // warm-up: storage grows to its size
    // Guards against an empty pass: a scene at rest would leave the blending untested.
    ASSERT_TRUE(interpolator.moving());
    // Likewise, a counter that never counted would report zero and pass.
    ASSERT_EQ(probeCount(), 1) << "the counter must count";
    // Switched on only around the loop, which keeps the setup's and the test library's own
    // allocations out of the total.
    counting = true;
    for (int i = 0; i < 60; ++i) frameAndTwoPictures();
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
}

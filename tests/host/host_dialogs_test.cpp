// The host's dialogs drawn with the game's art: where the host takes a click is where the art
// draws the button, and the table shows the scores with the new one marked.
#include <gtest/gtest.h>

#include "art/Art.hpp"
#include "host/sdl/DesktopServices.hpp"
#include "host/sdl/HostOverlays.hpp"
#include "render/Renderer.hpp"
#include "runtime/Runtime.hpp"

using rolvanes::host::DesktopServices;
using rolvanes::host::HostOverlays;

namespace {

struct Rgb {
    int r, g, b;
};

Rgb at(const rolvanes::render::Renderer& renderer, double stageX, double stageY) {
    std::uint32_t p =
        renderer.pixel(static_cast<int>(stageX * 1.5), static_cast<int>(stageY * 1.5));
    return {static_cast<int>(p >> 16 & 0xff), static_cast<int>(p >> 8 & 0xff),
            static_cast<int>(p & 0xff)};
}

class HostDialogs : public ::testing::Test {
  protected:
    HostDialogs() {
        rolvanes::art::registerAll(context.library());
        DesktopServices::Settings s;
        s.leaderboardPath = "";  // in memory
        services = std::make_shared<DesktopServices>(s);
        overlays.setLibrary(&context.library());
        // A plain grey stage under the dialogs.
        auto back = std::make_shared<runtime::Shape>();
        back->graphics().beginFill(0x808080);
        back->graphics().drawRect(0, 0, 640, 480);
        context.stage()->addChild(back);
    }
    void draw() {
        renderer.render(*context.stage());
        overlays.paint(renderer, *services, {});
    }

    runtime::Context context;
    std::shared_ptr<DesktopServices> services;
    HostOverlays overlays;
    rolvanes::render::Renderer renderer{960, 720};
};

TEST_F(HostDialogs, TheQuitButtonsLieUnderTheirHitBoxes) {
    services->exitAds();
    ASSERT_TRUE(services->quitAsked());
    draw();
    for (double x = 190; x < 460; x += 2) {
        HostOverlays::Target t = HostOverlays::hitAt(*services, {x, 273}).target;
        Rgb c = at(renderer, x, 273);
        SCOPED_TRACE(x);
        // Yes is green, No red; a click away from them lands on the panel's blue or the dimmed
        // grey.
        if (t == HostOverlays::Target::QuitYes && x > 205 && x < 305) {
            EXPECT_GT(c.g, c.r + 30);
        }
        if (t == HostOverlays::Target::QuitNo && x > 335 && x < 435) {
            EXPECT_GT(c.r, c.g + 30);
        }
        if (t == HostOverlays::Target::None && (x < 194 || x > 446)) {
            EXPECT_GE(c.b, c.r) << c.r << "," << c.g << "," << c.b;
        }
    }
    // The keyboard's choice is ringed: No at first, Yes after moving.
    Rgb noRing = at(renderer, 385, 245), yesRing = at(renderer, 255, 245);
    EXPECT_GT(noRing.r, yesRing.r + 60);
    overlays.selectQuit(true);
    draw();
    EXPECT_GT(at(renderer, 255, 245).r, at(renderer, 385, 245).r + 60);
}

TEST_F(HostDialogs, TheTableShowsTheScoresWithTheNewOneMarkedAndClosesWhereItsButtonIs) {
    services->submitScore(1200);
    services->submitScore(5400);
    ASSERT_TRUE(services->leaderboardShown());
    ASSERT_EQ(services->markedPlace(), 0);
    draw();
    // The marked first row is lit orange behind its text; the second row is not.
    Rgb first = at(renderer, 460, 128), second = at(renderer, 460, 155);
    EXPECT_GT(first.r, second.r + 30);
    // Text in the score column of both rows, none in the third.
    auto inked = [&](double y) {
        int bright = 0;
        for (double x = 226; x < 300; x += 0.7) bright += at(renderer, x, y).r > 200;
        return bright;
    };
    EXPECT_GT(inked(136), 3);
    EXPECT_GT(inked(163), 3);
    EXPECT_EQ(inked(190), 0);
    // The close button is orange where its hit box is.
    EXPECT_EQ(HostOverlays::hitAt(*services, {320, 393}).target, HostOverlays::Target::CloseTable);
    Rgb close = at(renderer, 320, 385);
    EXPECT_GT(close.r, close.b + 60);
}

}  // namespace

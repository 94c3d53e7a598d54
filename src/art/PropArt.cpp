// The props: `Star`, `Bomb` and `Jerrican`. Frame 1 is the resting picture, centred on the clip's
// origin (the prop's position); frames 2 to 20 are the pickup: the picture swells, rises and
// fades, a burst rings out round it and the prop's worth floats up. By frame 20 nothing is left
// to see, which is where the prop takes itself off the display.
#include <cmath>

#include "art/ArtParts.hpp"
#include "art/Paint.hpp"
#include "art/Palette.hpp"
#include "art/TitleArt.hpp"
#include "runtime/Library.hpp"

namespace rolvanes::art {
namespace {

using runtime::Graphics;
using runtime::Placement;
namespace pal = palette;

constexpr int kFrames = 20;

DrawingPtr starDrawing() {
    return record([](Graphics& g) {
        ink(g, 2.5);
        roundFill(g, 0, 0, 18, pal::kGoldLight, pal::kGoldDark);
        smoothPolygon(g, starPoints(0, 1, 18, 9, 5));  // a rounded, friendly star
        g.endFill();
        noInk(g);
        g.beginFill(pal::kGoldLight, 0.7);
        polygon(g, starPoints(-1, 0, 9, 4.5, 5));
        g.endFill();
        gleam(g, -5, -6, 5, 3, 0.8);
    });
}

DrawingPtr bombDrawing() {
    return record([](Graphics& g) {
        // The fuse, curling up out of the cap.
        g.lineStyle(3, pal::kFuse, 1.0);
        g.moveTo(4, -14);
        g.curveTo(8, -24, 15, -20);
        ball(g, 0, 3, 14, pal::kBombLight, pal::kBombDark, 2.5);
        ink(g, 2);
        verticalFill(g, -15, 7, pal::kSteelLight, pal::kSteelDark);
        g.drawRoundRect(-4, -15, 10, 7, 3, 3);
        g.endFill();
        gleam(g, -6, -3, 5, 4, 0.6);
        // The spark at the end of the fuse.
        noInk(g);
        g.beginFill(pal::kSpark, 1.0);
        polygon(g, starPoints(16, -21, 7, 3, 6));
        g.endFill();
        g.beginFill(pal::kSparkHot, 1.0);
        g.drawCircle(16, -21, 2.5);
        g.endFill();
    });
}

DrawingPtr canDrawing() {
    return record([](Graphics& g) {
        ink(g, 2.5);
        // The handle frame on top, then the can itself.
        g.beginFill(pal::kCanDark, 1.0);
        g.drawRoundRect(-10, -19, 14, 8, 4, 4);
        g.endFill();
        g.beginFill(pal::kWhite, 0.0);
        g.drawRoundRect(-7, -17, 8, 4, 2, 2);
        g.endFill();
        verticalFill(g, -14, 30, pal::kCanLight, pal::kCan, pal::kCanDark);
        g.drawRoundRect(-12, -14, 24, 30, 7, 7);
        g.endFill();
        // Spout and cap.
        verticalFill(g, -19, 7, pal::kSteelLight, pal::kSteelDark);
        g.drawRoundRect(6, -19, 7, 7, 2, 2);
        g.endFill();
        // The pressed cross on its side.
        g.lineStyle(2, pal::kCanDark, 0.9);
        g.moveTo(-7, -8);
        g.lineTo(7, 10);
        g.moveTo(7, -8);
        g.lineTo(-7, 10);
        gleam(g, -6, -6, 3, 7, 0.55);
    });
}

// Small four-pointed glints on a ring of radius 1 (scaled up by the animation).
DrawingPtr burstDrawing(int colour) {
    return record([colour](Graphics& g) {
        noInk(g);
        g.beginFill(colour, 1.0);
        for (int i = 0; i < 8; ++i) {
            double a = 2 * M_PI * i / 8;
            polygon(g, starPoints(std::cos(a), std::sin(a), 0.28, 0.08, 4));
        }
        g.endFill();
    });
}

void registerProp(runtime::Library& library, const char* symbol, DrawingPtr rest, int burst,
                  const char* worth, int worthColour, double spin) {
    runtime::ClipBuilder b(symbol);
    b.frame().place(picture(rest));
    const int pictureSlot = b.lastSlot();
    int burstSlot = -1;
    int worthSlot = -1;
    for (int f = 2; f <= kFrames; ++f) {
        const double t = (f - 1.0) / (kFrames - 1.0);
        b.repeatFrame();
        if (f == 2) {
            // The burst and the worth join only once the pickup starts: on the resting frame they
            // would widen the prop's bounds, and with them the reach of the tank's pickup test.
            b.place(Placement::shape(burstDrawing(burst)));
            burstSlot = b.lastSlot();
            b.place(heading(worth, 16, worthColour, -40, -12, 80));
            worthSlot = b.lastSlot();
        }
        Placement& p = b.slot(pictureSlot);
        p.scaleX = p.scaleY = 1 + 0.7 * t;
        p.y = -26 * t;
        p.rotation = spin * t;
        p.alpha = std::max(0.0, 1 - std::pow(t, 1.4));
        Placement& s = b.slot(burstSlot);
        s.visible = f < kFrames;
        s.scaleX = s.scaleY = 14 + 34 * t;
        s.alpha = std::max(0.0, 1 - t);
        s.rotation = 40 * t;
        s.y = p.y;
        Placement& w = b.slot(worthSlot);
        w.visible = f < kFrames;
        w.y = -34 - 30 * t;
        w.alpha = t < 0.6 ? 1.0 : std::max(0.0, (1 - t) / 0.4);
    }
    // Nothing visible on the last frame, whatever the clip does there.
    b.slot(pictureSlot).visible = false;
    library.registerClip(b.build());
}

}  // namespace

void registerProps(runtime::Library& library) {
    registerProp(library, "Star", starDrawing(), pal::kGoldLight, "+100", pal::kGold, 180);
    registerProp(library, "Bomb", bombDrawing(), pal::kSpark, "\u221210", pal::kCanLight, 0);
    registerProp(library, "Jerrican", canDrawing(), pal::kHealth, "+20", pal::kHealth, 0);
}

}  // namespace rolvanes::art

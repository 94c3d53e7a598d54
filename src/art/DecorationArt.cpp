// The decorations that ride on level objects.
//
// Balls (snowballs, cobbles) are drawn around their centre and sized by the game to the ball's
// diameter, so they are drawn at a radius of 20 and scaled; each carries marks off its centre so
// its rolling shows. The big snowball is drawn at its own size, 400 across. The rope bridge's
// planks are 40 × 40 around the rope particle.
//
// Platforms are bound to their moving surface, which places a clip at the surface's first end and
// turns it along the surface: they are drawn from their origin along +x, centred on the line,
// as long as the surface plus the round ends of its two particles.
#include <algorithm>
#include <cmath>

#include "art/ArtParts.hpp"
#include "art/Paint.hpp"
#include "art/Palette.hpp"
#include "runtime/Library.hpp"

namespace rolvanes::art {
namespace {

using runtime::Graphics;
namespace pal = palette;

void registerDrawing(runtime::Library& library, const char* symbol, DrawingPtr drawing) {
    runtime::ClipBuilder b(symbol);
    b.frame().draw(std::move(drawing));
    library.registerClip(b.build());
}

// A snowball of radius r: shaded snow, a few packed lumps and a blue shadow crescent.
DrawingPtr snowball(double r, bool icy) {
    return record([r, icy](Graphics& g) {
        const int light = icy ? pal::kIceLight : pal::kSnowLight;
        const int dark = icy ? pal::kIceDark : pal::kSnowDark;
        ball(g, 0, 0, r, light, dark, std::clamp(r / 10, 2.0, 4.0));
        noInk(g);
        // Lumps of packed snow, placed round the ball so that its turning can be seen.
        const double lumps[][3] = {{0.45, -0.2, 0.22},
                                   {-0.35, 0.42, 0.18},
                                   {-0.1, -0.55, 0.14},
                                   {0.2, 0.5, 0.12},
                                   {-0.55, -0.1, 0.1}};
        for (const auto& l : lumps) {
            g.beginFill(darken(light, 0.12), 0.8);
            g.drawCircle(l[0] * r, l[1] * r, l[2] * r);
            g.endFill();
            g.beginFill(pal::kWhite, 0.9);
            g.drawCircle(l[0] * r - l[2] * r * 0.25, l[1] * r - l[2] * r * 0.25, l[2] * r * 0.6);
            g.endFill();
        }
        gleam(g, -r * 0.35, -r * 0.4, r * 0.3, r * 0.2, 0.8);
    });
}

DrawingPtr cobble() {
    return record([](Graphics& g) {
        const double r = 20;
        ink(g, 2);
        roundFill(g, 0, 0, r, pal::kStoneLight, pal::kStoneDark);
        // Not quite round: cobbles are worn, not turned.
        smoothPolygon(
            g, {{0, -20}, {14, -15}, {20, -2}, {16, 13}, {3, 20}, {-13, 16}, {-20, 3}, {-16, -13}});
        g.endFill();
        // A crack across it and a few pits, off centre so the rolling shows.
        g.lineStyle(1.5, pal::kStoneDark, 0.9);
        g.moveTo(-14, 4);
        g.lineTo(-6, 1);
        g.lineTo(-2, 7);
        g.lineTo(6, 5);
        g.moveTo(-6, 1);
        g.lineTo(-4, -6);
        noInk(g);
        g.beginFill(pal::kStoneDark, 0.6);
        g.drawCircle(9, -8, 1.8);
        g.drawCircle(5, 13, 1.5);
        g.drawCircle(13, 4, 1.2);
        g.endFill();
        gleam(g, -7, -9, 6, 4, 0.6);
    });
}

DrawingPtr plank() {
    return record([](Graphics& g) {
        // A stout wooden block, with the rope running through a lashing across its top.
        ink(g, 2);
        verticalFill(g, -16, 32, pal::kWoodLight, pal::kWood, pal::kWoodDark);
        g.drawRoundRect(-20, -16, 40, 32, 8, 8);
        g.endFill();
        g.lineStyle(1.5, pal::kWoodDark, 0.8);
        g.moveTo(-15, -5);
        g.curveTo(0, -8, 15, -4);
        g.moveTo(-15, 5);
        g.curveTo(0, 2, 15, 6);
        ink(g, 1.5);
        g.beginFill(pal::kTrim, 1.0);
        g.drawRoundRect(-5, -20, 10, 40, 6, 6);
        g.endFill();
        // The twist of the rope in the lashing.
        g.lineStyle(1.2, pal::kTrimDark, 1.0);
        for (double y = -16; y < 18; y += 5) {
            g.moveTo(-4, y);
            g.lineTo(4, y + 3);
        }
        noInk(g);
        g.beginFill(pal::kSteelDark, 1.0);
        g.drawCircle(-13, 0, 2);
        g.drawCircle(13, 0, 2);
        g.endFill();
    });
}

// A platform between two particles `length` apart with round ends of radius `r`.
DrawingPtr platform(double length, double r, int light, int mid, int dark, bool girder) {
    return record([=](Graphics& g) {
        ink(g, 2.5);
        verticalFill(g, -r, 2 * r, light, mid, dark);
        g.drawRoundRect(-r, -r, length + 2 * r, 2 * r, 2 * r, 2 * r);
        g.endFill();
        if (girder) {
            // Cross bracing along the side, like a steel bridge section.
            g.lineStyle(2, darken(dark, 0.2), 0.9);
            const int n = static_cast<int>(length / (r * 1.6));
            const double step = length / std::max(1, n);
            for (int i = 0; i < n; ++i) {
                double x0 = i * step, x1 = x0 + step;
                g.moveTo(x0, -r * 0.45);
                g.lineTo(x1, r * 0.55);
                g.moveTo(x0, r * 0.55);
                g.lineTo(x1, -r * 0.45);
            }
        } else {
            // Boards across the deck.
            g.lineStyle(1.5, dark, 0.8);
            for (double x = 0; x < length; x += 25) {
                g.moveTo(x, -r + 3);
                g.lineTo(x, r - 3);
            }
        }
        // The running surface on top, and bolts at the two ends where the particles sit.
        noInk(g);
        g.beginFill(pal::kWhite, 0.3);
        g.drawRoundRect(-r * 0.4, -r + 3, length + r * 0.8, r * 0.3, r * 0.3, r * 0.3);
        g.endFill();
        for (double x : {0.0, length})
            ball(g, x, 0, r * 0.35, pal::kSteelLight, pal::kSteelDark, 1.5);
    });
}

}  // namespace

void registerDecorations(runtime::Library& library) {
    registerDrawing(library, "Scene4SnowBall", snowball(20, false));
    registerDrawing(library, "Scene9SnowBall", snowball(20, true));
    registerDrawing(library, "Scene12Cobble", cobble());
    registerDrawing(library, "Scene5BigSnowBall", snowball(200, false));
    registerDrawing(library, "Scene8Rollway", plank());
    // The turning spoke of level 9: particles of radius 20, 200 apart.
    registerDrawing(library, "Scene10RotaryBridge",
                    platform(200, 20, pal::kSteelLight, pal::kSteel, pal::kSteelDark, true));
    // The elevators of level 10: particles of radius 25, 300 apart.
    registerDrawing(library, "Scene11Bridge",
                    platform(300, 25, pal::kWoodLight, pal::kWood, pal::kWoodDark, false));
    // The ice elevators of level 8: 200 apart, radius 25.
    registerDrawing(library, "Scene9Ice",
                    platform(200, 25, pal::kIceLight, pal::kIce, pal::kIceDark, false));
    // The shuttle platforms of levels 9 and 11: radius 30, 250 and 290 apart.
    registerDrawing(library, "Scene10MoveBridge",
                    platform(250, 30, pal::kSteelLight, pal::kSteel, pal::kSteelDark, true));
    registerDrawing(library, "Scene12MoveBridge",
                    platform(290, 30, pal::kStoneLight, pal::kStone, pal::kStoneDark, false));
}

}  // namespace rolvanes::art

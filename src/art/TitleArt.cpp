/*
 * Paints the title scenery straight into a Graphics, and builds the wordmark as nested clips. The
 * backdrop is layered back to front, so the order of the fills decides what hides what, and the
 * line style set by ink or noInk carries over to the shapes that follow. The wordmark records its
 * ribbon around (0, 0), lays a two-layer heading over it and only then moves the whole to the
 * requested centre.
 */
#include "art/TitleArt.hpp"

#include <cmath>

#include "art/Paint.hpp"
#include "art/Palette.hpp"

namespace rolvanes::art {

using runtime::Graphics;
using runtime::Point;
namespace pal = palette;

void drawTitleBackdrop(Graphics& g) {
    noInk(g);
    verticalFill(g, 0, 480, 0x4FB4F0, 0xA8DEF7, 0xFFF1C2);
    g.drawRect(0, 0, 640, 480);
    g.endFill();
    // Sun rays fanning out from behind the title.
    g.beginFill(pal::kWhite, 0.12);
    // Rays start every 22.5 degrees and are 9 wide, leaving 13.5 of sky between them; the 800
    // reach carries their ends past every corner of the picture.
    for (int i = 0; i < 16; ++i) {
        double a0 = 2 * M_PI * i / 16, a1 = a0 + M_PI / 20;
        g.moveTo(320, 150);
        g.lineTo(320 + 800 * std::cos(a0), 150 + 800 * std::sin(a0));
        g.lineTo(320 + 800 * std::cos(a1), 150 + 800 * std::sin(a1));
        g.lineTo(320, 150);
    }
    g.endFill();
    // Far hills, then near hills.
    g.beginFill(0x8CCB6A, 1.0);
    g.moveTo(0, 480);
    g.lineTo(0, 360);
    g.curveTo(120, 300, 250, 350);
    g.curveTo(380, 400, 480, 330);
    g.curveTo(570, 280, 640, 320);
    g.lineTo(640, 480);
    g.endFill();
    ink(g, 2.5);
    verticalFill(g, 380, 100, 0x76C04A, 0x3F8A2C);
    // The sides and bottom run 10 units outside the picture, so only the crest's ink line shows.
    g.moveTo(-10, 490);
    g.lineTo(-10, 410);
    g.curveTo(150, 360, 330, 410);
    g.curveTo(500, 455, 650, 395);
    g.lineTo(650, 490);
    g.endFill();
}

runtime::Placement heading(const std::string& text, double size, int colour, double x, double y,
                           double w) {
    runtime::ClipBuilder b("");
    const double h = size * 1.4;
    // The dark copy goes in first so that the coloured one, 2 left and 3 up, covers all but its
    // edge.
    b.frame()
        .place(label(text, size, pal::kInk, x + 2, y + 3, w, h))
        .place(label(text, size, colour, x, y, w, h));
    return runtime::Placement::clip(b.build());
}

runtime::Placement titlePlacement(double cx, double cy) {
    DrawingPtr ribbon = record([](Graphics& g) {
        // Ribbon tails behind the banner.
        ink(g, 2.5);
        g.beginFill(darken(pal::kCan, 0.25), 1.0);
        // The tails begin at x = ±200, inside the banner's ±215 ends, so the banner drawn next
        // overlaps the joins.
        polygon(g, {{-200, -10}, {-245, -10}, {-228, 12}, {-245, 34}, {-200, 34}});
        polygon(g, {{200, -10}, {245, -10}, {228, 12}, {245, 34}, {200, 34}});
        g.endFill();
        verticalFill(g, -42, 84, pal::kCanLight, pal::kCan, pal::kCanDark);
        g.moveTo(-215, -30);
        g.curveTo(0, -52, 215, -30);
        g.lineTo(215, 30);
        g.curveTo(0, 8, -215, 30);
        g.lineTo(-215, -30);
        g.endFill();
        noInk(g);
        g.beginFill(pal::kWhite, 0.25);
        g.moveTo(-205, -24);
        g.curveTo(0, -45, 205, -24);
        g.lineTo(205, -14);
        g.curveTo(0, -34, -205, -14);
        g.endFill();
    });
    runtime::ClipBuilder b("");
    b.frame().draw(ribbon).place(heading("ROLVANES", 46, pal::kTitle, -215, -36, 430));
    return runtime::Placement::clip(b.build()).at(cx, cy);
}

}  // namespace rolvanes::art

/*
 * Builds two one-frame clips and hands each to the library that the caller passes in. Both start
 * from the same dimming backdrop and panel, then place labels, fields and buttons over it at fixed
 * stage coordinates. What changes at run time is placed under its own name, with its starting text
 * or visibility set here.
 */
#include "art/HostPanelArt.hpp"

#include <string>

#include "art/Paint.hpp"
#include "art/Palette.hpp"
#include "runtime/Library.hpp"

namespace rolvanes::art {
namespace {

using runtime::Graphics;
using runtime::Placement;
using runtime::TextAlign;
namespace pal = palette;

// The dimmed game and a screen's panel: deep blue, a light rim, a soft shadow.
DrawingPtr dimmedPanel(double x, double y, double w, double h) {
    return record([=](Graphics& g) {
        noInk(g);
        // The dimming ignores x, y, w and h and covers the whole stage. It must come first, or it
        // would darken the panel too.
        g.beginFill(0x0A1420, 0.55);
        g.drawRect(0, 0, 640, 480);
        g.endFill();
        g.beginFill(pal::kShadow, 0.35);
        g.drawRoundRect(x + 4, y + 7, w, h, 36, 36);
        g.endFill();
        panel(g, x, y, w, h, 18, pal::kPanelTop, pal::kPanelBottom, 3);
        g.lineStyle(2, pal::kPanelEdge, 0.6);
        g.drawRoundRect(x + 5, y + 5, w - 10, h - 10, 28, 28);
    });
}

// The keyboard's choice: a bright ring around a button of w × h at (x, y).
Placement ring(const std::string& name, double x, double y, double w, double h) {
    DrawingPtr d = record([=](Graphics& g) {
        // The outline reaches 5 past the button at the left, top and right but 9 below: Yes at
        // (200, 250), 110 × 46, gets a ring from (195, 245) to (315, 305).
        g.lineStyle(3, pal::kTitle, 0.95);
        g.drawRoundRect(x - 5, y - 5, w + 10, h + 14, 36, 36);
    });
    return picture(d).named(name);
}

void registerQuit(runtime::Library& library) {
    runtime::ClipBuilder b("HostQuitDialog");
    // No starts out ringed, as only yesRing is hidden.
    b.frame()
        .draw(dimmedPanel(170, 150, 300, 170))
        .place(label("Quit?", 34, pal::kTitle, 170, 168, 300, 46))
        .place(ring("yesRing", 200, 250, 110, 46).hidden())
        .place(ring("noRing", 330, 250, 110, 46))
        .place(buttonAt("yesBut", "Yes", 200, 250, 110, 46, ButtonKind::Yes, 22))
        .place(buttonAt("noBut", "No", 330, 250, 110, 46, ButtonKind::No, 22));
    library.registerClip(b.build());
}

void registerScores(runtime::Library& library) {
    // Recorded once and shared by all ten rows.
    DrawingPtr mark = record([](Graphics& g) {
        noInk(g);
        g.beginFill(pal::kButtonTop, 0.35);
        g.drawRoundRect(0, 0, 304, 26, 16, 16);
        g.endFill();
    });
    runtime::ClipBuilder b("HostScoresTable");
    b.frame()
        .draw(dimmedPanel(150, 60, 340, 370))
        .place(label("High scores", 28, pal::kTitle, 150, 76, 340, 38))
        .place(
            field("No scores yet", 20, pal::kTextDim, 150, 190, 340, 28, TextAlign::Center, false)
                .named("emptyTxt"));
    // Ten rows, 27 apart.
    for (int i = 0; i < 10; ++i) {
        // Row 0 has its text at 124 and its bar from 122 to 148; row 1's bar starts at 149, so
        // neighbouring bars never touch.
        double y = 124 + i * 27;
        std::string n = std::to_string(i);
        // Placed before the row's texts so that the bar lies behind them.
        b.place(picture(mark).named("mark" + n).at(168, y - 2).hidden());
        b.place(field("", 18, pal::kTitle, 176, y, 44, 24, TextAlign::Left).named("place" + n));
        b.place(field("", 18, pal::kWhite, 226, y, 120, 24, TextAlign::Left).named("score" + n));
        b.place(field("", 17, pal::kTextDim, 348, y, 130, 24, TextAlign::Left, false)
                    .named("date" + n));
    }
    b.place(buttonAt("closeBut", "Close", 265, 372, 110, 42, ButtonKind::Main, 22));
    library.registerClip(b.build());
}

}  // namespace

void registerHostPanels(runtime::Library& library) {
    registerQuit(library);
    registerScores(library);
}

}  // namespace rolvanes::art

// The five screens, each drawn for the whole 640 × 480 stage with its origin at the top left.
// The start and help screens stand on the title backdrop; the level summary, game over and
// winner screens are panels over a dimmed game, since the level goes on behind them.
//
// Buttons and text fields carry the names the game looks them up by; labels and pictures take no
// clicks, so a click anywhere on a button reaches the button.
#include <functional>

#include "art/ArtParts.hpp"
#include "art/Icons.hpp"
#include "art/Paint.hpp"
#include "art/Palette.hpp"
#include "art/TitleArt.hpp"
#include "runtime/Library.hpp"

namespace rolvanes::art {
namespace {

using runtime::Graphics;
using runtime::Placement;
using runtime::TextAlign;
namespace pal = palette;

// Covers the full 640 × 480 stage with a dark fill at 0.55 opacity, so 45 percent of the picture
// behind still shows. It has to be drawn before everything else in a screen's backing, or it would
// darken the panel too.
void dim(Graphics& g) {
    noInk(g);
    g.beginFill(0x0A1420, 0.55);
    g.drawRect(0, 0, 640, 480);
    g.endFill();
}

// A screen's panel: deep blue, a light rim, a soft shadow. The panel is a child of its own,
// named "panel", and so is every icon ("icon"), so that what lies where can be measured (texts
// and buttons stay inside a panel's rim or outside it, and clear of each other and the icons).
void screenShadow(Graphics& g, double x, double y, double w, double h) {
    noInk(g);
    g.beginFill(pal::kShadow, 0.35);
    g.drawRoundRect(x + 4, y + 7, w, h, 36, 36);
    g.endFill();
}

Placement screenPanel(double x, double y, double w, double h) {
    return Placement::shape(record([=](Graphics& g) {
               panel(g, x, y, w, h, 18, pal::kPanelTop, pal::kPanelBottom, 3);
               g.lineStyle(2, pal::kPanelEdge, 0.6);
               g.drawRoundRect(x + 5, y + 5, w - 10, h - 10, 28, 28);
           }))
        .named("panel");
}

Placement icon(std::function<void(Graphics&)> paint) {
    return Placement::shape(record(paint)).named("icon");
}

// A recessed well that a figure is written into.
void well(Graphics& g, double x, double y, double w, double h) {
    // Needed because screenPanel leaves its rim's line style on; without this the well would get a
    // pale outline.
    noInk(g);
    g.beginFill(0x0E2238, 0.75);
    g.drawRoundRect(x, y, w, h, 14, 14);
    g.endFill();
}

void registerStart(runtime::Library& library) {
    DrawingPtr back = record([](Graphics& g) { drawTitleBackdrop(g); });
    runtime::ClipBuilder b("StartInterface");
    b.frame()
        .draw(back)
        .place(Placement::symbol("TankClip").scaled(0.62, 0.62).at(320, 385))
        .place(titlePlacement(320, 100))
        .place(label("Drive the tank to the end of twelve levels", 15, pal::kPanelBottom, 120, 150,
                     400, 22))
        .place(buttonAt("playBut", "Play", 220, 186, 200, 56, ButtonKind::Main, 26))
        // One row under Play; Levels in the middle is shown only where the player's progress is
        // kept, and the row reads as whole without it.
        .place(buttonAt("helpBut", "Help", 96, 262, 140, 44, ButtonKind::Second))
        .place(buttonAt("levelsBut", "Levels", 250, 262, 140, 44, ButtonKind::Second))
        .place(buttonAt("highBut", "High scores", 404, 262, 140, 44, ButtonKind::Second, 17))
        .place(Placement::symbol("LogoClip").named("logoClip").at(12, 418))
        .place(Placement::symbol("MoreGamesClip").named("moreGamesClip").at(488, 424));
    library.registerClip(b.build());
}

// The help screen on a grid: two columns of four rows, each row a key cap or an icon in a column
// of its own and a description starting at one x for the whole column; the advice, the wish
// and the Play button below, all inside the panel's rim.
void registerHelp(runtime::Library& library) {
    struct KeyRow {
        const char* key;
        double keyWidth;
        const char* meaning;
    };
    const KeyRow keys[] = {{"\u2191", 34, "Drive forward"},
                           {"\u2193", 34, "Drive backward"},
                           {"\u2190  \u2192", 56, "Tilt: nose up, nose down"},
                           {"Space", 64, "Hop (once a second)"}};
    const double panelX = 30, panelY = 24, panelW = 580, panelH = 400;
    const double keyX = 56, keyColumn = 64, iconX = 346, iconColumn = 32, gap = 10;
    const double keyTextX = keyX + keyColumn + gap, iconTextX = iconX + iconColumn + gap;
    const double rowY = 84, rowPitch = 42, rowH = 32, textH = 22;
    const double innerX = panelX + 26, innerW = panelW - 52;
    const auto row = [&](int i) { return rowY + i * rowPitch; };

    DrawingPtr back = record([&](Graphics& g) {
        drawTitleBackdrop(g);
        screenShadow(g, panelX, panelY, panelW, panelH);
    });
    runtime::ClipBuilder b("HelpInterface");
    b.frame().draw(back).place(screenPanel(panelX, panelY, panelW, panelH));
    b.place(heading("How to play", 28, pal::kTitle, panelX, 34, panelW));
    for (int i = 0; i < 4; ++i) {
        const double y = row(i), w = keys[i].keyWidth;
        b.place(icon([=](Graphics& g) { icons::keycap(g, keyX, y, w, rowH); }));
        b.place(label(keys[i].key, 16, pal::kInk, keyX, y + 5, w, textH));
        b.place(label(keys[i].meaning, 15, pal::kText, keyTextX, y + 6, iconX - gap - keyTextX,
                      textH, TextAlign::Left, false));
    }
    b.place(icon([=](Graphics& g) { icons::star(g, iconX + 2, row(0) + 2, 28); }))
        .place(icon([=](Graphics& g) { icons::can(g, iconX, row(1), 32); }))
        .place(icon([=](Graphics& g) { icons::bomb(g, iconX, row(2), 32); }))
        .place(icon([=](Graphics& g) { icons::clock(g, iconX + 2, row(3) + 2, 28); }));
    const char* pickups[] = {"Star: +100 points", "Fuel can: +20 health", "Bomb: \u221210 health",
                             "Each second: \u221210 points"};
    for (int i = 0; i < 4; ++i) {
        b.place(label(pickups[i], 15, pal::kText, iconTextX, row(i) + 6,
                      innerX + innerW - iconTextX, textH, TextAlign::Left, false));
    }
    DrawingPtr advice = record([&](Graphics& g) { well(g, innerX, 260, innerW, 42); });
    b.place(Placement::shape(advice))
        .place(label("Reach the right end of each level within two minutes.", 14, pal::kTextDim,
                     innerX, 263, innerW, 18))
        .place(label("Keep your wheels down: lying on your back wears the tank out.", 14,
                     pal::kTextDim, innerX, 281, innerW, 18))
        .place(label("Eleven tanks for the twelve levels \u2014 good luck!", 16, pal::kTitle,
                     innerX, 316, innerW, textH))
        .place(buttonAt("playBut", "Play", 220, 352, 200, 48, ButtonKind::Main, 24))
        .place(Placement::symbol("MakerLinkClip").named("makerLinkClip").at(448, 446));
    library.registerClip(b.build());
}

void registerBalance(runtime::Library& library) {
    // Rows of the summary: an icon in the margin, a caption, and the figure in a well.
    const double x = 150, w = 340, rowY = 136, rowH = 46;
    DrawingPtr back = record([&](Graphics& g) {
        dim(g);
        screenShadow(g, x, 62, w, 352);
    });
    DrawingPtr wells = record([&](Graphics& g) {
        for (int i = 0; i < 4; ++i) well(g, x + 170, rowY + i * rowH, 140, 36);
    });
    const char* captions[] = {"Stars", "Time", "Health", "Score"};
    const char* names[] = {"starTxt", "timeTxt", "healthTxt", "scoreTxt"};
    const char* samples[] = {"\u00D70", "00:00", "100", "0"};
    runtime::ClipBuilder b("BalanceInterface");
    b.frame()
        .draw(back)
        .place(screenPanel(x, 62, w, 352))
        .place(Placement::shape(wells))
        .place(icon([=](Graphics& g) { icons::star(g, x + 30, rowY + 4, 28); }))
        .place(icon([=](Graphics& g) { icons::clock(g, x + 30, rowY + rowH + 4, 28); }))
        .place(icon([=](Graphics& g) { icons::heart(g, x + 30, rowY + 2 * rowH + 4, 28); }))
        .place(icon([=](Graphics& g) { icons::trophy(g, x + 28, rowY + 3 * rowH + 1, 32); }))
        .place(heading("Level complete!", 28, pal::kTitle, x, 80, w));
    for (int i = 0; i < 4; ++i) {
        b.place(label(captions[i], 18, pal::kText, x + 70, rowY + 7 + i * rowH, 96, 24,
                      TextAlign::Left));
        b.place(field(samples[i], 22, pal::kTitle, x + 170, rowY + 3 + i * rowH, 140, 30)
                    .named(names[i]));
    }
    b.place(buttonAt("startBut", "Next level", 220, 340, 200, 52, ButtonKind::Main, 22));
    library.registerClip(b.build());
}

void registerGameOver(runtime::Library& library) {
    DrawingPtr back = record([](Graphics& g) {
        dim(g);
        screenShadow(g, 160, 70, 320, 330);
    });
    runtime::ClipBuilder b("GameOverInterface");
    b.frame()
        .draw(back)
        .place(screenPanel(160, 70, 320, 330))
        .place(Placement::shape(record([](Graphics& g) { well(g, 200, 186, 240, 52); })))
        .place(icon([](Graphics& g) { icons::tank(g, 302, 124, 36); }))
        .place(heading("Game over", 32, 0xFF8F7F, 160, 82, 320))
        .place(label("Total score", 16, pal::kTextDim, 160, 162, 320, 24))
        .place(field("0", 32, pal::kTitle, 200, 190, 240, 44).named("scoreTxt"))
        .place(buttonAt("returnBut", "Play again", 200, 262, 240, 52, ButtonKind::Main, 22))
        .place(buttonAt("submitBut", "Submit score", 220, 334, 200, 40, ButtonKind::Second, 17))
        .place(Placement::symbol("PortalLinkClip").named("portalLinkClip").at(16, 444))
        .place(Placement::symbol("MoreGamesClip").named("moreGamesClip").at(488, 430));
    library.registerClip(b.build());
}

// Over the game, below the status bar, whose clock and buttons stay in sight.
void registerWinner(runtime::Library& library) {
    const double x = 150, y = 52, w = 340, h = 400;
    DrawingPtr back = record([=](Graphics& g) {
        dim(g);
        // Rays of glory behind the panel.
        noInk(g);
        g.beginRadialGradientFill({{0.0, pal::kGold, 0.45}, {1.0, pal::kGold, 0.0}},
                                  runtime::Point{320, 170}, 300);
        g.drawCircle(320, 170, 300);
        g.endFill();
        screenShadow(g, x, y, w, h);
    });
    runtime::ClipBuilder b("WinnerInterface");
    b.frame()
        .draw(back)
        .place(screenPanel(x, y, w, h))
        .place(Placement::shape(record([](Graphics& g) { well(g, 200, 200, 240, 48); })))
        .place(icon([](Graphics& g) { icons::trophy(g, 288, 104, 64); }))
        .place(heading("You win!", 32, pal::kTitle, x, 60, w))
        .place(label("Final score", 16, pal::kTextDim, x, 174, w, 22))
        .place(field("0", 32, pal::kTitle, 200, 202, 240, 44).named("scoreTxt"))
        .place(buttonAt("replayBut", "Replay", 220, 260, 200, 52, ButtonKind::Main, 24))
        .place(buttonAt("submitBut", "Submit score", 230, 322, 180, 38, ButtonKind::Second, 16))
        .place(label("Did you like it?", 16, pal::kText, x, 368, w, 22))
        .place(Placement::symbol("LikeYesClip").named("likeYesClip").at(228, 396))
        .place(Placement::symbol("LikeNoClip").named("likeNoClip").at(332, 396))
        // Smaller than on the start screen: at full size it would run into the panel's corner.
        .place(Placement::symbol("LogoClip").named("logoClip").scaled(0.8, 0.8).at(8, 434));
    library.registerClip(b.build());
}

}  // namespace

// Each call uses its own builder and shares nothing but the library, so their order doesn't matter
// among themselves. Names such as scoreTxt recur because each belongs to a child of its own
// screen's clip.
void registerScreens(runtime::Library& library) {
    registerStart(library);
    registerHelp(library);
    registerBalance(library);
    registerGameOver(library);
    registerWinner(library);
}

}  // namespace rolvanes::art

// The five screens, each drawn for the whole 640 × 480 stage with its origin at the top left.
// The start and help screens stand on the title backdrop; the level summary, game over and
// winner screens are panels over a dimmed game, since the level goes on behind them.
//
// Buttons and text fields carry the names the game looks them up by; labels and pictures take no
// clicks, so a click anywhere on a button reaches the button.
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

void dim(Graphics& g) {
    noInk(g);
    g.beginFill(0x0A1420, 0.55);
    g.drawRect(0, 0, 640, 480);
    g.endFill();
}

// A screen's panel: deep blue, a light rim, a soft shadow.
void screenPanel(Graphics& g, double x, double y, double w, double h) {
    noInk(g);
    g.beginFill(pal::kShadow, 0.35);
    g.drawRoundRect(x + 4, y + 7, w, h, 36, 36);
    g.endFill();
    panel(g, x, y, w, h, 18, pal::kPanelTop, pal::kPanelBottom, 3);
    g.lineStyle(2, pal::kPanelEdge, 0.6);
    g.drawRoundRect(x + 5, y + 5, w - 10, h - 10, 28, 28);
}

// A recessed well that a figure is written into.
void well(Graphics& g, double x, double y, double w, double h) {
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
        .place(buttonAt("helpBut", "Help", 150, 262, 160, 44, ButtonKind::Second))
        .place(buttonAt("highBut", "High scores", 330, 262, 160, 44, ButtonKind::Second, 17))
        // Shown only where the player's progress is kept.
        .place(buttonAt("levelsBut", "Levels", 410, 318, 120, 36, ButtonKind::Second, 17))
        .place(Placement::symbol("LogoClip").named("logoClip").at(12, 418))
        .place(Placement::symbol("MoreGamesClip").named("moreGamesClip").at(488, 424));
    library.registerClip(b.build());
}

void registerHelp(runtime::Library& library) {
    struct KeyRow {
        const char* key;
        double keyWidth;
        const char* meaning;
    };
    const KeyRow keys[] = {{"\u2191", 34, "Drive forward"},
                           {"\u2193", 34, "Drive backward"},
                           {"\u2190  \u2192", 60, "Tilt: nose up, nose down"},
                           {"Space", 70, "Hop (once a second)"}};
    DrawingPtr back = record([&](Graphics& g) {
        drawTitleBackdrop(g);
        screenPanel(g, 40, 24, 560, 374);
        for (int i = 0; i < 4; ++i) icons::keycap(g, 66, 84 + i * 42, keys[i].keyWidth, 32);
        icons::star(g, 346, 86, 28);
        icons::can(g, 344, 128, 32);
        icons::bomb(g, 344, 170, 32);
        icons::clock(g, 346, 214, 28);
        // The well behind the two lines of advice.
        well(g, 66, 262, 508, 40);
    });
    runtime::ClipBuilder b("HelpInterface");
    b.frame().draw(back).place(heading("How to play", 28, pal::kTitle, 40, 34, 560));
    for (int i = 0; i < 4; ++i) {
        b.place(label(keys[i].key, 16, pal::kInk, 66, 89 + i * 42, keys[i].keyWidth, 22));
        b.place(label(keys[i].meaning, 16, pal::kText, 66 + keys[i].keyWidth + 12, 90 + i * 42, 240,
                      22, TextAlign::Left, false));
    }
    const char* pickups[] = {"Star: +100 points", "Fuel can: +20 health", "Bomb: \u221210 health",
                             "Each second: \u221210 points"};
    for (int i = 0; i < 4; ++i) {
        b.place(
            label(pickups[i], 16, pal::kText, 386, 90 + i * 42, 200, 22, TextAlign::Left, false));
    }
    b.place(label("Reach the right end of each level within two minutes.", 14, pal::kTextDim, 66,
                  266, 508, 18))
        .place(label("Keep your wheels down: lying on your back wears the tank out.", 14,
                     pal::kTextDim, 66, 283, 508, 18))
        .place(label("Eleven tanks for the twelve levels \u2014 good luck!", 16, pal::kTitle, 40,
                     318, 560, 22))
        .place(buttonAt("playBut", "Play", 220, 344, 200, 48, ButtonKind::Main, 24))
        .place(Placement::symbol("MakerLinkClip").named("makerLinkClip").at(448, 446));
    library.registerClip(b.build());
}

void registerBalance(runtime::Library& library) {
    // Rows of the summary: an icon in the margin, a caption, and the figure in a well.
    const double x = 150, w = 340, rowY = 136, rowH = 46;
    DrawingPtr back = record([&](Graphics& g) {
        dim(g);
        screenPanel(g, x, 62, w, 352);
        icons::star(g, x + 30, rowY + 4, 28);
        icons::clock(g, x + 30, rowY + rowH + 4, 28);
        icons::heart(g, x + 30, rowY + 2 * rowH + 4, 28);
        icons::trophy(g, x + 28, rowY + 3 * rowH + 1, 32);
        for (int i = 0; i < 4; ++i) well(g, x + 170, rowY + i * rowH, 140, 36);
    });
    const char* captions[] = {"Stars", "Time", "Health", "Score"};
    const char* names[] = {"starTxt", "timeTxt", "healthTxt", "scoreTxt"};
    const char* samples[] = {"\u00D70", "00:00", "100", "0"};
    runtime::ClipBuilder b("BalanceInterface");
    b.frame().draw(back).place(heading("Level complete!", 28, pal::kTitle, x, 80, w));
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
        screenPanel(g, 160, 70, 320, 330);
        well(g, 200, 186, 240, 52);
        icons::tank(g, 302, 124, 36);
    });
    runtime::ClipBuilder b("GameOverInterface");
    b.frame()
        .draw(back)
        .place(heading("Game over", 32, 0xFF8F7F, 160, 82, 320))
        .place(label("Total score", 16, pal::kTextDim, 160, 164, 320, 20))
        .place(field("0", 32, pal::kTitle, 200, 190, 240, 44).named("scoreTxt"))
        .place(buttonAt("returnBut", "Play again", 200, 262, 240, 52, ButtonKind::Main, 22))
        .place(buttonAt("submitBut", "Submit score", 220, 334, 200, 40, ButtonKind::Second, 17))
        .place(Placement::symbol("PortalLinkClip").named("portalLinkClip").at(16, 444))
        .place(Placement::symbol("MoreGamesClip").named("moreGamesClip").at(488, 430));
    library.registerClip(b.build());
}

void registerWinner(runtime::Library& library) {
    DrawingPtr back = record([](Graphics& g) {
        dim(g);
        // Rays of glory behind the panel.
        noInk(g);
        g.beginRadialGradientFill({{0.0, pal::kGold, 0.45}, {1.0, pal::kGold, 0.0}},
                                  runtime::Point{320, 150}, 300);
        g.drawCircle(320, 150, 300);
        g.endFill();
        screenPanel(g, 150, 30, 340, 414);
        icons::trophy(g, 280, 84, 80);
        well(g, 200, 196, 240, 50);
    });
    runtime::ClipBuilder b("WinnerInterface");
    b.frame()
        .draw(back)
        .place(heading("You win!", 32, pal::kTitle, 150, 38, 340))
        .place(label("Final score", 16, pal::kTextDim, 150, 172, 340, 22))
        .place(field("0", 32, pal::kTitle, 200, 199, 240, 44).named("scoreTxt"))
        .place(buttonAt("replayBut", "Replay", 220, 262, 200, 52, ButtonKind::Main, 24))
        .place(buttonAt("submitBut", "Submit score", 230, 326, 180, 38, ButtonKind::Second, 16))
        .place(label("Did you like it?", 16, pal::kText, 150, 374, 340, 22))
        .place(Placement::symbol("LikeYesClip").named("likeYesClip").at(228, 400))
        .place(Placement::symbol("LikeNoClip").named("likeNoClip").at(332, 400))
        // Smaller than on the start screen: at full size it would run into the panel's corner.
        .place(Placement::symbol("LogoClip").named("logoClip").scaled(0.8, 0.8).at(8, 434));
    library.registerClip(b.build());
}

}  // namespace

void registerScreens(runtime::Library& library) {
    registerStart(library);
    registerHelp(library);
    registerBalance(library);
    registerGameOver(library);
    registerWinner(library);
}

}  // namespace rolvanes::art

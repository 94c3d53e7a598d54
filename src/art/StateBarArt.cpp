// The status bar: a strip along the top of the stage with the health bar, the spare lives, the
// level clock and the pause and sound buttons. It is kept low (40 high) because the level plays
// behind it.
#include <cmath>

#include "art/ArtParts.hpp"
#include "art/Icons.hpp"
#include "art/Paint.hpp"
#include "art/Palette.hpp"
#include "runtime/Library.hpp"

namespace rolvanes::art {
namespace {

using runtime::Graphics;
using runtime::Placement;
using runtime::TextAlign;
namespace pal = palette;

constexpr double kBarW = 150, kBarH = 14;

// The round face of the two-state buttons, 32 across, with its top left at the origin.
void roundButton(Graphics& g) {
    noInk(g);
    g.beginFill(darken(pal::kSecondBottom, 0.45), 1.0);
    g.drawCircle(16, 18, 16);
    g.endFill();
    ball(g, 16, 16, 16, pal::kSecondTop, pal::kSecondBottom, 2);
    gleam(g, 12, 9, 8, 4, 0.5);
}

std::shared_ptr<const runtime::ClipDef> pauseButton() {
    DrawingPtr pause = record([](Graphics& g) {
        roundButton(g);
        ink(g, 1.5);
        g.beginFill(pal::kWhite, 1.0);
        g.drawRoundRect(10, 9, 5, 14, 2, 2);
        g.drawRoundRect(18, 9, 5, 14, 2, 2);
        g.endFill();
    });
    DrawingPtr resume = record([](Graphics& g) {
        roundButton(g);
        ink(g, 1.5);
        g.beginFill(pal::kWhite, 1.0);
        polygon(g, {{12, 8}, {24, 16}, {12, 24}});
        g.endFill();
    });
    runtime::ClipBuilder b("");
    b.frame().draw(pause).frame().draw(resume);
    return b.build();
}

void speaker(Graphics& g) {
    ink(g, 1.5);
    g.beginFill(pal::kWhite, 1.0);
    polygon(g, {{7, 13}, {11, 13}, {16, 8}, {16, 24}, {11, 19}, {7, 19}});
    g.endFill();
}

std::shared_ptr<const runtime::ClipDef> soundButton() {
    DrawingPtr on = record([](Graphics& g) {
        roundButton(g);
        speaker(g);
        g.lineStyle(2, pal::kWhite, 1.0);
        g.moveTo(19, 12);
        g.curveTo(22, 16, 19, 20);
        g.moveTo(22, 9);
        g.curveTo(27, 16, 22, 23);
    });
    DrawingPtr off = record([](Graphics& g) {
        roundButton(g);
        speaker(g);
        g.lineStyle(3, pal::kCan, 1.0);
        g.moveTo(19, 12);
        g.lineTo(26, 20);
        g.moveTo(26, 12);
        g.lineTo(19, 20);
    });
    runtime::ClipBuilder b("");
    b.frame().draw(on).frame().draw(off);
    return b.build();
}

std::shared_ptr<const runtime::ClipDef> healthIndicator() {
    DrawingPtr trough = record([](Graphics& g) {
        ink(g, 2);
        g.beginFill(pal::kBarBack, 0.9);
        g.drawRoundRect(-3, -3, kBarW + 6, kBarH + 6, 12, 12);
        g.endFill();
    });
    // Full health, from the bar's own x 0 rightwards and without an outline, so that setting its
    // width shrinks it towards its left end by exactly the share of health lost.
    DrawingPtr bar = record([](Graphics& g) {
        noInk(g);
        verticalFill(g, 0, kBarH, lighten(pal::kHealth, 0.4), pal::kHealth, pal::kHealthDark);
        g.drawRect(0, 0, kBarW, kBarH);
        g.endFill();
        g.beginFill(pal::kWhite, 0.35);
        g.drawRect(0, 2, kBarW, 3);
        g.endFill();
    });
    runtime::ClipBuilder b("");
    b.frame().draw(trough).place(Placement::shape(bar).named("healthBar"));
    return b.build();
}

// The pause look: the scene dimmed and the word in large letters. It lies under the bar, whose
// pause button stays the way back.
std::shared_ptr<const runtime::ClipDef> pauseCover() {
    DrawingPtr dim = record([](Graphics& g) {
        noInk(g);
        g.beginFill(pal::kShadow, 0.45);
        g.drawRect(0, 0, 640, 480);
        g.endFill();
    });
    runtime::ClipBuilder b("");
    b.frame()
        .draw(dim)
        .place(label("Paused", 48, pal::kShadow, 122, 203, 400, 60))
        .place(label("Paused", 48, pal::kText, 120, 200, 400, 60))
        .place(label("Press P or the pause button to go on", 16, pal::kTextDim, 120, 262, 400, 24,
                     TextAlign::Center, false));
    return b.build();
}

// The marker of a tank above the view: an arrow pointing up at the top edge, and under it how
// high the tank is. Its origin is the arrow's tip; the game fills in heightTxt.
std::shared_ptr<const runtime::ClipDef> heightMarker() {
    DrawingPtr arrow = record([](Graphics& g) {
        ink(g, 2);
        verticalFill(g, 0, 30, pal::kGoldLight, pal::kGoldDark);
        polygon(g, {{0, 0}, {14, 14}, {6, 14}, {6, 28}, {-6, 28}, {-6, 14}, {-14, 14}});
        g.endFill();
        g.beginFill(pal::kPanelBottom, 0.75);
        g.drawRoundRect(-30, 31, 60, 20, 10, 10);
        g.endFill();
    });
    runtime::ClipBuilder b("");
    b.frame().draw(arrow).place(field("0 m", 13, pal::kText, -30, 32, 60, 18).named("heightTxt"));
    return b.build();
}

}  // namespace

void registerStateBar(runtime::Library& library) {
    DrawingPtr strip = record([](Graphics& g) {
        noInk(g);
        // Translucent, so that a tank driving up behind the bar still shows through it.
        g.beginLinearGradientFill({{0.0, pal::kPanelTop, 0.6}, {1.0, pal::kPanelBottom, 0.7}},
                                  runtime::Point{0, 0}, runtime::Point{0, 40});
        g.drawRect(0, 0, 640, 40);
        g.endFill();
        g.lineStyle(2, pal::kPanelEdge, 0.7);
        g.moveTo(0, 40);
        g.lineTo(640, 40);
        icons::heart(g, 10, 8, 24);
        icons::tank(g, 224, 7, 28);
        icons::clock(g, 340, 8, 24);
    });
    runtime::ClipBuilder b("StateBar");
    Placement cover = Placement::clip(pauseCover()).named("pauseCover");
    cover.visible = false;
    Placement marker = Placement::clip(heightMarker()).named("heightMarker").at(320, 44);
    marker.visible = false;
    b.frame()
        .place(cover)
        .place(Placement::shape(strip))
        .place(Placement::clip(healthIndicator()).named("healthIndicator").at(44, 13))
        .place(label("\u00D7", 16, pal::kTextDim, 254, 10, 16, 22))
        .place(field("10", 18, pal::kText, 270, 9, 50, 24, TextAlign::Left).named("lifeTxt"))
        .place(field("02:00", 18, pal::kText, 370, 9, 80, 24, TextAlign::Left).named("playTimeTxt"))
        .place(stoppedClip(pauseButton()).named("pauseBut").at(556, 4))
        .place(stoppedClip(soundButton()).named("soundBut").at(598, 4))
        .place(marker);
    library.registerClip(b.build());
}

}  // namespace rolvanes::art

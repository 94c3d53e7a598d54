/*
 * Paints small pictures straight into the caller's Graphics with the Paint helpers, one shape
 * after another, so that later shapes cover the joins of earlier ones. Apart from the keycap, the
 * shapes scale with the size, either as fractions of s or through a factor k that maps a fixed
 * design grid onto the box. Most outline widths are absolute and keep their thickness at any size.
 * The line style set last stays on the Graphics, so each function sets its own before it draws.
 */
#include "art/Icons.hpp"

#include <cmath>

#include "art/Paint.hpp"
#include "art/Palette.hpp"

namespace rolvanes::art::icons {

using runtime::Graphics;
namespace pal = palette;

void star(Graphics& g, double x, double y, double s) {
    const double r = s / 2;
    ink(g, 2);
    roundFill(g, x + r, y + r, r, pal::kGoldLight, pal::kGoldDark);
    // A five-tipped star reaches r upwards but only about 0.81 r downwards, so its centre is
    // lowered by 6% of r to look centred in the box.
    smoothPolygon(g, starPoints(x + r, y + r * 1.06, r, r * 0.5, 5));
    g.endFill();
}

void heart(Graphics& g, double x, double y, double s) {
    ink(g, 2);
    roundFill(g, x + s / 2, y + s / 2, s / 2, 0xFF8A8A, 0xC8262E);
    g.moveTo(x + s / 2, y + s * 0.95);
    // Two mirrored curves, from the bottom tip up to the notch and back. Some control points lie
    // outside the box, but the curve itself stays inside.
    g.cubicCurveTo(x - s * 0.15, y + s * 0.45, x + s * 0.15, y - s * 0.12, x + s / 2, y + s * 0.28);
    g.cubicCurveTo(x + s * 0.85, y - s * 0.12, x + s * 1.15, y + s * 0.45, x + s / 2, y + s * 0.95);
    g.endFill();
    gleam(g, x + s * 0.3, y + s * 0.32, s * 0.1, s * 0.07, 0.8);
}

void clock(Graphics& g, double x, double y, double s) {
    const double r = s / 2, cx = x + r, cy = y + r;
    ball(g, cx, cy, r, pal::kWhite, 0xC9D6E3, 2);
    g.lineStyle(2.2, pal::kInk, 1.0);
    // Both hands start from the centre, so the second needs its own moveTo. The hub is painted
    // last and covers the joint.
    g.moveTo(cx, cy);
    g.lineTo(cx, cy - r * 0.62);
    g.moveTo(cx, cy);
    g.lineTo(cx + r * 0.45, cy + r * 0.1);
    noInk(g);
    g.beginFill(pal::kCan, 1.0);
    g.drawCircle(cx, cy, 1.8);
    g.endFill();
}

void tank(Graphics& g, double x, double y, double s) {
    const double k = s / 40.0;
    ink(g, 1.8);
    verticalFill(g, y + 10 * k, 16 * k, pal::kArmourLight, pal::kArmourDark);
    g.drawRoundRect(x + 10 * k, y + 8 * k, 18 * k, 12 * k, 8 * k, 8 * k);
    g.endFill();
    verticalFill(g, y + 11 * k, 4 * k, pal::kSteelLight, pal::kSteelDark);
    g.drawRect(x + 27 * k, y + 11 * k, 12 * k, 4 * k);
    g.endFill();
    // The hull starts at 19 k and the turret ends at 20 k, so the hull hides the turret's lower
    // edge.
    verticalFill(g, y + 18 * k, 10 * k, pal::kArmourLight, pal::kArmourDark);
    polygon(g, {{x + 2 * k, y + 28 * k},
                {x + 4 * k, y + 19 * k},
                {x + 34 * k, y + 19 * k},
                {x + 38 * k, y + 28 * k}});
    g.endFill();
    g.beginFill(pal::kRubber, 1.0);
    g.drawRoundRect(x + 2 * k, y + 27 * k, 36 * k, 11 * k, 11 * k, 11 * k);
    g.endFill();
}

void can(Graphics& g, double x, double y, double s) {
    const double k = s / 32.0;
    ink(g, 2);
    verticalFill(g, y + 6 * k, 26 * k, pal::kCanLight, pal::kCanDark);
    g.drawRoundRect(x + 5 * k, y + 6 * k, 22 * k, 26 * k, 6 * k, 6 * k);
    g.endFill();
    g.beginFill(pal::kSteel, 1.0);
    g.drawRect(x + 19 * k, y + 1 * k, 6 * k, 5 * k);
    g.endFill();
    g.lineStyle(1.6, pal::kCanDark, 1.0);
    g.moveTo(x + 10 * k, y + 12 * k);
    g.lineTo(x + 22 * k, y + 27 * k);
    g.moveTo(x + 22 * k, y + 12 * k);
    g.lineTo(x + 10 * k, y + 27 * k);
}

void bomb(Graphics& g, double x, double y, double s) {
    const double r = s * 0.4;
    g.lineStyle(2.5, pal::kFuse, 1.0);
    // The fuse starts about 0.39 s from the ball's centre, just inside its radius of 0.4 s, so the
    // ball painted next covers that end.
    g.moveTo(x + s * 0.55, y + s * 0.2);
    g.curveTo(x + s * 0.65, y, x + s * 0.85, y + s * 0.08);
    ball(g, x + s * 0.45, y + s * 0.58, r, pal::kBombLight, pal::kBombDark, 2);
    noInk(g);
    g.beginFill(pal::kSpark, 1.0);
    polygon(g, starPoints(x + s * 0.87, y + s * 0.08, s * 0.16, s * 0.07, 6));
    g.endFill();
}

void trophy(Graphics& g, double x, double y, double s) {
    const double k = s / 80.0;
    ink(g, 2.5);
    // Handles, then cup, stem and base.
    g.lineStyle(5 * k + 2, pal::kInk, 1.0);
    g.drawCircle(x + 14 * k, y + 22 * k, 11 * k);
    g.drawCircle(x + 66 * k, y + 22 * k, 11 * k);
    g.lineStyle(5 * k, pal::kGold, 1.0);
    g.drawCircle(x + 14 * k, y + 22 * k, 11 * k);
    g.drawCircle(x + 66 * k, y + 22 * k, 11 * k);
    ink(g, 2.5);
    verticalFill(g, y, 44 * k, pal::kGoldLight, pal::kGold, pal::kGoldDark);
    g.moveTo(x + 14 * k, y + 4 * k);
    g.lineTo(x + 66 * k, y + 4 * k);
    g.cubicCurveTo(x + 66 * k, y + 34 * k, x + 52 * k, y + 46 * k, x + 40 * k, y + 46 * k);
    g.cubicCurveTo(x + 28 * k, y + 46 * k, x + 14 * k, y + 34 * k, x + 14 * k, y + 4 * k);
    g.endFill();
    verticalFill(g, y + 44 * k, 36 * k, pal::kGold, pal::kGoldDark);
    g.drawRect(x + 35 * k, y + 45 * k, 10 * k, 16 * k);
    g.endFill();
    verticalFill(g, y + 60 * k, 18 * k, pal::kWoodLight, pal::kWoodDark);
    g.drawRoundRect(x + 20 * k, y + 61 * k, 40 * k, 16 * k, 6 * k, 6 * k);
    g.endFill();
    noInk(g);
    g.beginFill(pal::kWhite, 0.9);
    polygon(g, starPoints(x + 40 * k, y + 22 * k, 10 * k, 4.5 * k, 5));
    g.endFill();
    gleam(g, x + 27 * k, y + 16 * k, 5 * k, 10 * k, 0.6);
}

void keycap(Graphics& g, double x, double y, double w, double h) {
    noInk(g);
    g.beginFill(0x8D9AA8, 1.0);
    g.drawRoundRect(x, y + 3, w, h, 10, 10);
    g.endFill();
    // The corner of 5 is doubled inside panel, which matches the 10 of the darker box below.
    panel(g, x, y, w, h, 5, 0xFFFFFF, 0xCBD5DF, 2);
}

}  // namespace rolvanes::art::icons

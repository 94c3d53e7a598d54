// The tank. Physics moves each child by its own particle, so each is drawn around its origin:
// `body` around the body centre, `head` around the turret point, the wheels around their hubs at
// the particles' radii (20 for the end wheels, 13 for the road wheels). The body and the head turn
// together with the line from the rear wheel to the front wheel.
//
// At rest, relative to the body centre, the hubs sit 27 below it (22 for the end wheels) and from
// 83 behind to 79 ahead; the turret point sits 41 above and 5 ahead; the two upper body points,
// which are what an upturned tank lands on, sit 68 above at 40 behind and 50 ahead. The turret is
// drawn tall enough to reach them, so a tank on its back lies on its turret rather than floating.
#include <cmath>

#include "art/ArtParts.hpp"
#include "art/Paint.hpp"
#include "art/Palette.hpp"
#include "runtime/Library.hpp"

namespace rolvanes::art {
namespace {

using runtime::Graphics;
using runtime::Placement;
namespace pal = palette;

DrawingPtr hullDrawing() {
    return record([](Graphics& g) {
        // The track belt behind the wheels: the wheels are drawn over it, so between them it
        // reads as a track running round them.
        ink(g, 2.5);
        verticalFill(g, 0, 40, pal::kRubberLight, pal::kRubber);
        g.drawRoundRect(-104, 0, 204, 40, 40, 40);
        g.endFill();
        noInk(g);
        g.beginFill(pal::kSteelDark, 1.0);
        for (int i = 0; i < 24; ++i) g.drawRect(-88 + i * 7.5, 1.5, 3.5, 3);
        g.endFill();

        // The hull: a low wedge with the glacis plate sloping up to the front (+x).
        ink(g, 2.5);
        verticalFill(g, -26, 32, pal::kArmourLight, pal::kArmour, pal::kArmourDark);
        polygon(g, {{-100, 4}, {-96, -16}, {-84, -26}, {56, -26}, {92, -10}, {100, 4}});
        g.endFill();
        // Sand-coloured mudguard along the top of the track.
        verticalFill(g, -2, 8, pal::kTrim, pal::kTrimDark);
        g.drawRoundRect(-102, -2, 204, 8, 6, 6);
        g.endFill();
        // Rivets along the guard and the hull.
        noInk(g);
        g.beginFill(pal::kArmourDark, 1.0);
        for (int i = 0; i < 9; ++i) g.drawCircle(-80 + i * 18, -8, 1.8);
        g.endFill();
        g.beginFill(pal::kTrimDark, 1.0);
        for (int i = 0; i < 12; ++i) g.drawCircle(-92 + i * 16.5, 2, 1.4);
        g.endFill();
        // A highlight along the top edge of the armour.
        g.lineStyle(2, pal::kArmourLight, 0.9);
        g.moveTo(-82, -23);
        g.lineTo(54, -23);
        g.lineTo(86, -10);
        // Headlight at the front, exhaust at the back.
        ink(g, 2);
        roundFill(g, 88, -12, 5, pal::kSparkHot, pal::kGoldDark);
        g.drawCircle(88, -12, 5);
        g.endFill();
        verticalFill(g, -34, 12, pal::kSteelLight, pal::kSteelDark);
        g.drawRoundRect(-94, -34, 9, 14, 4, 4);
        g.endFill();
        // A tool box on the rear deck.
        verticalFill(g, -34, 9, pal::kTrim, pal::kTrimDark);
        g.drawRoundRect(-76, -34, 26, 9, 4, 4);
        g.endFill();
    });
}

DrawingPtr turretDrawing() {
    return record([](Graphics& g) {
        // The barrel first, so the turret's front covers its root.
        ink(g, 2.5);
        verticalFill(g, -14, 10, pal::kSteelLight, pal::kSteelDark);
        g.drawRoundRect(30, -14, 72, 10, 6, 6);
        g.endFill();
        verticalFill(g, -17, 16, pal::kArmourLight, pal::kArmourDark);
        g.drawRoundRect(96, -17, 14, 16, 5, 5);  // muzzle brake
        g.endFill();
        // The turret: a rounded dome whose top corners reach the upper body points.
        verticalFill(g, -40, 58, pal::kArmourLight, pal::kArmour, pal::kArmourDark);
        smoothPolygon(g, {{-54, 18},
                          {-56, -20},
                          {-50, -38},
                          {-20, -42},
                          {30, -42},
                          {50, -36},
                          {58, -14},
                          {54, 18}});
        g.endFill();
        // Sand band round its base and a commander's hatch on top.
        verticalFill(g, 8, 10, pal::kTrim, pal::kTrimDark);
        g.drawRoundRect(-52, 8, 104, 10, 8, 8);
        g.endFill();
        verticalFill(g, -50, 12, pal::kArmourLight, pal::kArmourDark);
        g.drawRoundRect(-26, -50, 30, 12, 8, 8);
        g.endFill();
        // A view slit and a star emblem.
        g.beginFill(pal::kInk, 1.0);
        g.drawRoundRect(22, -26, 20, 6, 4, 4);
        g.endFill();
        ink(g, 1.5);
        verticalFill(g, -20, 26, pal::kGoldLight, pal::kGoldDark);
        polygon(g, starPoints(-14, -8, 13, 5.5, 5));
        g.endFill();
        // The shine on the dome.
        gleam(g, -18, -30, 26, 7, 0.45);
        // An aerial from the back of the turret.
        g.lineStyle(2, pal::kInk, 1.0);
        g.moveTo(-46, -38);
        g.lineTo(-54, -70);
        noInk(g);
        g.beginFill(pal::kCan, 1.0);
        g.drawCircle(-54, -71, 3);
        g.endFill();
    });
}

DrawingPtr wheelDrawing(double r) {
    return record([r](Graphics& g) {
        ball(g, 0, 0, r, pal::kRubberLight, pal::kRubber, 2.5);
        ball(g, 0, 0, r * 0.68, pal::kSteelLight, pal::kSteelDark, 1.5);
        // Five bolt holes, so the turning of the wheel shows.
        noInk(g);
        g.beginFill(pal::kSteelDark, 1.0);
        for (int i = 0; i < 5; ++i) {
            double a = -M_PI / 2 + 2 * M_PI * i / 5;
            g.drawCircle(r * 0.45 * std::cos(a), r * 0.45 * std::sin(a), r * 0.1);
        }
        g.endFill();
        ball(g, 0, 0, r * 0.22, pal::kTrim, pal::kTrimDark, 1.5);
        // A chip in the tyre's tread, the other clue to the wheel turning.
        g.beginFill(pal::kSteel, 1.0);
        g.drawRect(-1.5, -r + 1.5, 3, r * 0.18);
        g.endFill();
    });
}

}  // namespace

void registerTank(runtime::Library& library) {
    // Where the particles sit relative to the body centre when the tank is built.
    struct Hub {
        const char* name;
        double x, y, r;
    };
    const Hub hubs[] = {{"wheel0", -82.7, 22.1, 20}, {"wheel1", -47.2, 26.7, 13},
                        {"wheel2", -17.2, 26.7, 13}, {"wheel3", 12.9, 26.7, 13},
                        {"wheel4", 42.9, 26.7, 13},  {"wheel5", 78.6, 19.9, 20}};
    const DrawingPtr big = wheelDrawing(20), small = wheelDrawing(13);

    runtime::ClipBuilder b("TankClip");
    b.frame().place(picture(hullDrawing()).named("body"));
    for (const Hub& h : hubs) {
        b.place(picture(h.r > 15 ? big : small).named(h.name).at(h.x, h.y));
    }
    b.place(picture(turretDrawing()).named("head").at(4.6, -41.4));
    library.registerClip(b.build());
}

}  // namespace rolvanes::art

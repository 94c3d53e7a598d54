// The tank. Every piece is drawn around its own origin: the hull and the wreck's hull pieces
// around the body centre, the turret around the middle of its base, the aerial around its root,
// the wheels around their hubs at the particles' radii (20 for the end wheels, 13 for the road
// wheels). The game places them all from the particles every frame (game/Tank/TankLook).
//
// At rest, relative to the body centre, the hubs sit 27 below it (22 for the end wheels) and from
// 83 behind to 79 ahead; the turret point sits 41 above and 5 ahead; the two upper body points,
// which are what an upturned tank lands on, sit 68 above at 40 behind and 50 ahead. The turret is
// drawn tall enough to reach their outer side, so a tank on its back lies on its turret rather
// than floating, and no higher, so that it does not show in the road.
#include <cmath>
#include <memory>
#include <vector>

#include "art/ArtParts.hpp"
#include "art/Paint.hpp"
#include "art/Palette.hpp"
#include "runtime/Library.hpp"
#include "runtime/Shape.hpp"

namespace rolvanes::art {
namespace {

using runtime::Graphics;
using runtime::Placement;
namespace pal = palette;

// The track belt as it runs round the wheels at rest. The invisible carrier "body" keeps it too,
// because the pickups are tested against that carrier's box.
void paintRestingBelt(Graphics& g) {
    ink(g, 2.5);
    verticalFill(g, 0, 40, pal::kRubberLight, pal::kRubber);
    g.drawRoundRect(-104, 0, 204, 40, 40, 40);
    g.endFill();
    noInk(g);
    g.beginFill(pal::kSteelDark, 1.0);
    for (int i = 0; i < 24; ++i) g.drawRect(-88 + i * 7.5, 1.5, 3.5, 3);
    g.endFill();
}

// The hull around the body centre: a low wedge with the glacis plate sloping up to the front
// (+x), the mudguard along its foot resting on the belt.
void paintHull(Graphics& g) {
    ink(g, 2.5);
    verticalFill(g, -26, 32, pal::kArmourLight, pal::kArmour, pal::kArmourDark);
    polygon(g, {{-100, 4}, {-96, -16}, {-84, -26}, {56, -26}, {92, -10}, {100, 4}});
    g.endFill();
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
}

DrawingPtr carrierDrawing() {
    return record([](Graphics& g) {
        paintRestingBelt(g);
        paintHull(g);
    });
}

DrawingPtr hullDrawing() {
    return record(paintHull);
}

// The three pieces a broken hull falls into, in the hull's own frame (around the body centre),
// scorched and torn along ragged edges.
DrawingPtr hullPiece(std::vector<P> outline, bool exhaust, bool headlight) {
    return record([outline = std::move(outline), exhaust, headlight](Graphics& g) {
        const int burnt = darken(pal::kArmour, 0.35);
        ink(g, 2.5);
        verticalFill(g, -26, 32, pal::kArmour, burnt, darken(pal::kArmourDark, 0.4));
        polygon(g, outline);
        g.endFill();
        noInk(g);
        g.beginFill(pal::kInk, 0.45);  // soot
        g.drawEllipse(outline[0].x * 0.5 + outline[3].x * 0.5 - 10, -20, 22, 12);
        g.endFill();
        ink(g, 2);
        if (exhaust) {
            verticalFill(g, -34, 12, pal::kSteel, pal::kSteelDark);
            g.drawRoundRect(-94, -34, 9, 14, 4, 4);
            g.endFill();
        }
        if (headlight) {
            g.beginFill(pal::kSteelDark, 1.0);
            g.drawCircle(88, -12, 5);
            g.endFill();
        }
    });
}

DrawingPtr smokeDrawing() {
    return record([](Graphics& g) {
        noInk(g);
        const struct {
            double x, y, r;
            int colour;
        } puffs[] = {{-22, 4, 20, 0x5A5F66},   {18, 2, 22, 0x6C7178},   {-2, -16, 24, 0x7E848B},
                     {-30, -18, 14, 0x8E949A}, {28, -20, 15, 0x9AA0A6}, {2, -36, 16, 0xA9AEB3}};
        for (const auto& p : puffs) {
            g.beginFill(p.colour, 0.85);
            g.drawCircle(p.x, p.y, p.r);
            g.endFill();
        }
    });
}

// The turret around the middle of its base, which sits on the hull's deck; it rises 56, so that
// at rest its dome ends at the outer side of the two upper body points. The game squeezes it
// to the height between the deck and those points, so a tank on its back lies on its turret and
// never shows it in the road.
void paintTurret(Graphics& g) {
    // The barrel first, so the turret's front covers its root.
    ink(g, 2.5);
    verticalFill(g, -30, 10, pal::kSteelLight, pal::kSteelDark);
    g.drawRoundRect(30, -30, 72, 10, 6, 6);
    g.endFill();
    verticalFill(g, -33, 16, pal::kArmourLight, pal::kArmourDark);
    g.drawRoundRect(96, -33, 14, 16, 5, 5);  // muzzle brake
    g.endFill();
    verticalFill(g, -56, 56, pal::kArmourLight, pal::kArmour, pal::kArmourDark);
    smoothPolygon(
        g,
        {{-54, 0}, {-56, -35}, {-50, -52}, {-20, -56}, {30, -56}, {50, -50}, {58, -30}, {54, 0}});
    g.endFill();
    // Sand band round its base and a commander's hatch let into the dome.
    verticalFill(g, -10, 10, pal::kTrim, pal::kTrimDark);
    g.drawRoundRect(-52, -10, 104, 10, 8, 8);
    g.endFill();
    ink(g, 1.5);
    verticalFill(g, -52, 6, pal::kArmourLight, pal::kArmourDark);
    g.drawRoundRect(-26, -52, 30, 6, 5, 5);
    g.endFill();
    // A view slit and a star emblem.
    noInk(g);
    g.beginFill(pal::kInk, 1.0);
    g.drawRoundRect(22, -41, 20, 6, 4, 4);
    g.endFill();
    ink(g, 1.5);
    verticalFill(g, -36, 26, pal::kGoldLight, pal::kGoldDark);
    polygon(g, starPoints(-14, -24, 13, 5.5, 5));
    g.endFill();
    gleam(g, -18, -44, 26, 6, 0.45);
}

DrawingPtr turretDrawing() {
    return record(paintTurret);
}

// The aerial around its root, leaning back; the game folds it down behind the turret as the
// tank rolls over, so that it never pokes into the road.
DrawingPtr aerialDrawing() {
    return record([](Graphics& g) {
        g.lineStyle(2, pal::kInk, 1.0);
        g.moveTo(0, 0);
        g.lineTo(-8, -32);
        noInk(g);
        g.beginFill(pal::kCan, 1.0);
        g.drawCircle(-8, -33, 3);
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

    // The carriers "body" and "head" are what the physics moves and the game measures (the
    // report's position, the pickups' box); they are not drawn. What is drawn is placed by the
    // game from all the particles, in this order: the belt (drawn by the game), the hull, the
    // wheels, the aerial behind the turret; the wreck's pieces and its smoke show only once the
    // tank has broken apart.
    const auto hidden = [](runtime::Placement p) {
        p.visible = false;
        return p;
    };
    runtime::ClipBuilder b("TankClip");
    b.frame().place(hidden(picture(carrierDrawing()).named("body")));
    // The belt as it runs round the wheels at rest (a tank on a screen); in play the game redraws
    // it round the wheels as they stand.
    b.place(Placement::shape(record(paintRestingBelt)).named("belt"));
    b.place(picture(hullDrawing()).named("hull"));
    for (const Hub& h : hubs) {
        b.place(picture(h.r > 15 ? big : small).named(h.name).at(h.x, h.y));
    }
    b.place(picture(aerialDrawing()).named("aerial").at(-41.4, -73.4));
    b.place(picture(turretDrawing()).named("turret").at(4.6, -23.4));
    b.place(hidden(picture(record([](Graphics&) {})).named("head").at(4.6, -41.4)));
    b.place(hidden(picture(hullPiece({{-100, 4},
                                      {-96, -16},
                                      {-84, -26},
                                      {-36, -26},
                                      {-30, -17},
                                      {-38, -9},
                                      {-31, -1},
                                      {-36, 4}},
                                     true, false))
                       .named("wreckRear")));
    b.place(hidden(picture(hullPiece({{-30, 4},
                                      {-26, -3},
                                      {-33, -11},
                                      {-27, -18},
                                      {-34, -26},
                                      {24, -26},
                                      {30, -15},
                                      {22, -6},
                                      {29, 4}},
                                     false, false))
                       .named("wreckMiddle")));
    b.place(hidden(
        picture(hullPiece({{33, 4}, {26, -5}, {33, -14}, {28, -26}, {56, -26}, {92, -10}, {100, 4}},
                          false, true))
            .named("wreckFront")));
    b.place(hidden(picture(turretDrawing()).named("wreckTurret")));
    b.place(hidden(picture(smokeDrawing()).named("smoke")));
    library.registerClip(b.build());
}

}  // namespace rolvanes::art

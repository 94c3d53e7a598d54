// What stands along a level's ground: a start sign, a chequered flag where the ground ends, and
// between them the plants and stones of the level's landscape. They stand on the solid top of
// the ground, behind the road (the road's top layer is drawn over their feet), and only where the
// ground is level enough and the whole thing fits inside one scenery piece, since pieces are cut
// exactly at their edges.
#include "art/PassDecor.hpp"

#include <algorithm>
#include <cmath>

#include "art/GroundShapes.hpp"
#include "art/Palette.hpp"

namespace rolvanes::art {
namespace {

using runtime::Graphics;
namespace pal = palette;

// No stones: anything low, round and grey on the road line reads as an obstacle the tank ought
// to hit, and the decorations stand behind the driving line. Shrubs read as roadside growth.
enum class Kind {
    Tree,
    AutumnTree,
    Pine,
    SnowPine,
    Cactus,
    Palm,
    Bush,
    DryBush,
    SnowBush,
    Lamp,
    DeadTree
};

// The landscape of each level, matching its backdrop; two kinds each, in turn.
constexpr Kind kFlora[12][2] = {
    {Kind::Tree, Kind::Bush},          {Kind::Tree, Kind::Pine},
    {Kind::AutumnTree, Kind::DryBush}, {Kind::SnowPine, Kind::SnowBush},
    {Kind::SnowPine, Kind::Pine},      {Kind::Cactus, Kind::DryBush},
    {Kind::Cactus, Kind::DryBush},     {Kind::Palm, Kind::Tree},
    {Kind::SnowPine, Kind::SnowBush},  {Kind::Pine, Kind::Bush},
    {Kind::Lamp, Kind::Pine},          {Kind::DeadTree, Kind::DryBush},
};

double halfWidth(Kind k) {
    switch (k) {
        case Kind::Bush:
        case Kind::DryBush:
        case Kind::SnowBush:
            return 20;
        case Kind::Lamp:
            return 12;
        default:
            return 30;
    }
}

void trunk(Graphics& g, double x, double y, double w, double h) {
    ink(g, 2);
    verticalFill(g, y - h, h, pal::kWoodLight, pal::kWoodDark);
    g.drawRect(x - w / 2, y - h, w, h);
    g.endFill();
}

void crown(Graphics& g, double x, double y, double r, int light, int dark) {
    ink(g, 2);
    roundFill(g, x, y, r, light, dark);
    smoothPolygon(g, {{x - r, y + r * 0.3},
                      {x - r * 0.9, y - r * 0.5},
                      {x - r * 0.3, y - r},
                      {x + r * 0.4, y - r * 0.95},
                      {x + r, y - r * 0.3},
                      {x + r * 0.85, y + r * 0.5},
                      {x, y + r * 0.75}});
    g.endFill();
}

void pine(Graphics& g, double x, double y, bool snow) {
    trunk(g, x, y, 8, 14);
    for (int i = 0; i < 3; ++i) {
        const double w = 28 - i * 7, top = y - 14 - 22 * (i + 1) - 6, base = y - 10 - 22 * i;
        ink(g, 2);
        verticalFill(g, top, base - top, 0x4E9A50, 0x2C6434);
        polygon(g, {{x, top}, {x + w, base}, {x - w, base}});
        g.endFill();
        if (snow) {
            noInk(g);
            g.beginFill(pal::kSnowLight, 1.0);
            polygon(g, {{x, top + 1},
                        {x + w * 0.45, top + (base - top) * 0.45},
                        {x - w * 0.45, top + (base - top) * 0.45}});
            g.endFill();
        }
    }
}

// A low shrub of three lobes, standing on (x, y), 40 wide.
void bush(Graphics& g, double x, double y, int light, int dark, bool snow) {
    ink(g, 2);
    roundFill(g, x, y - 12, 20, light, dark);
    smoothPolygon(g, {{x - 20, y + 2},
                      {x - 19, y - 9},
                      {x - 12, y - 18},
                      {x - 4, y - 17},
                      {x + 3, y - 25},
                      {x + 13, y - 21},
                      {x + 19, y - 10},
                      {x + 20, y + 2}});
    g.endFill();
    // A few leaves picked out, so it reads as foliage rather than as a stone.
    noInk(g);
    g.beginFill(light, 0.8);
    for (const P& leaf : {P{x - 10, y - 12}, P{x + 4, y - 17}, P{x + 11, y - 9}}) {
        g.drawCircle(leaf.x, leaf.y, 3);
    }
    g.endFill();
    if (snow) {
        g.beginFill(pal::kSnowLight, 1.0);
        smoothPolygon(g, {{x - 17, y - 12}, {x - 12, y - 18}, {x - 5, y - 16}, {x - 10, y - 13}});
        smoothPolygon(g, {{x - 1, y - 21}, {x + 3, y - 25}, {x + 13, y - 21}, {x + 6, y - 19}});
        g.endFill();
    }
}

// A tuft of dry grass standing on (x, y), 40 wide: blades fanning out from the foot.
void grassTuft(Graphics& g, double x, double y, int light, int dark) {
    constexpr double lean[] = {-19, -12, -6, 0, 7, 13, 19};
    constexpr double height[] = {16, 24, 29, 31, 27, 22, 15};
    // A darker blade behind each, so the tuft has depth without outlines (ink on blades this
    // thin makes them read as thorns).
    noInk(g);
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 0) {
            g.beginFill(dark, 1.0);
        } else {
            verticalFill(g, y - 30, 32, light, dark);
        }
        for (int i = 0; i < 7; ++i) {
            const double foot = x + lean[i] * 0.35 + (pass == 0 ? 2 : 0);
            const double tipX = x + lean[i] + (pass == 0 ? 2 : 0);
            polygon(g, {{foot - 3.5, y + 2}, {tipX, y - height[i]}, {foot + 3.5, y + 2}});
        }
        g.endFill();
    }
}

void paintItem(Graphics& g, Kind k, double x, double y) {
    switch (k) {
        case Kind::Tree:
            trunk(g, x, y, 9, 30);
            crown(g, x, y - 48, 26, 0x8FD45A, 0x3E8A2E);
            break;
        case Kind::AutumnTree:
            trunk(g, x, y, 9, 30);
            crown(g, x, y - 48, 26, 0xFFC25A, 0xC8602A);
            break;
        case Kind::Pine:
            pine(g, x, y, false);
            break;
        case Kind::SnowPine:
            pine(g, x, y, true);
            break;
        case Kind::Cactus:
            ink(g, 2);
            verticalFill(g, y - 60, 60, 0x7FC25A, 0x3C7A34);
            g.drawRoundRect(x - 7, y - 60, 14, 60, 14, 14);
            g.endFill();
            verticalFill(g, y - 44, 26, 0x7FC25A, 0x3C7A34);
            g.drawRoundRect(x - 22, y - 44, 10, 26, 10, 10);
            g.drawRoundRect(x + 12, y - 52, 10, 24, 10, 10);
            g.endFill();
            verticalFill(g, y - 24, 8, 0x7FC25A, 0x3C7A34);
            g.drawRect(x - 14, y - 24, 8, 7);
            g.drawRect(x + 6, y - 32, 8, 7);
            g.endFill();
            break;
        case Kind::Palm:
            ink(g, 2);
            verticalFill(g, y - 70, 70, pal::kWoodLight, pal::kWoodDark);
            polygon(g, {{x - 4, y}, {x + 4, y}, {x + 9, y - 70}, {x + 3, y - 70}});
            g.endFill();
            for (int i = 0; i < 5; ++i) {
                const double a = M_PI * (0.1 + 0.2 * i);
                const double tx = x + 6 + 34 * std::cos(a + M_PI), ty = y - 70 - 14 * std::sin(a);
                verticalFill(g, y - 90, 30, 0x7ED36A, 0x2E8A44);
                polygon(g, {{x + 6, y - 72}, {tx, ty}, {(x + 6 + tx) / 2, ty + 8}});
                g.endFill();
            }
            break;
        case Kind::Bush:
            bush(g, x, y, 0x8FD45A, 0x2F7A34, false);
            break;
        case Kind::DryBush:
            grassTuft(g, x, y, 0xD8C06A, 0x7A6A2E);
            break;
        case Kind::SnowBush:
            bush(g, x, y, 0x5E9E5C, 0x2A5E36, true);
            break;
        case Kind::Lamp:
            ink(g, 2);
            verticalFill(g, y - 70, 70, pal::kSteelLight, pal::kSteelDark);
            g.drawRect(x - 2.5, y - 70, 5, 70);
            g.endFill();
            noInk(g);
            g.beginRadialGradientFill({{0.0, pal::kSparkHot, 0.5}, {1.0, pal::kSparkHot, 0.0}},
                                      runtime::Point{x, y - 74}, 11);
            g.drawCircle(x, y - 74, 11);
            g.endFill();
            ball(g, x, y - 74, 5.5, pal::kGoldLight, pal::kGold, 1.5);
            break;
        case Kind::DeadTree:
            g.lineStyle(5, 0x2A1A14, 1.0);
            g.moveTo(x, y);
            g.lineTo(x + 2, y - 50);
            g.moveTo(x + 1, y - 30);
            g.lineTo(x - 14, y - 46);
            g.moveTo(x + 2, y - 40);
            g.lineTo(x + 16, y - 56);
            break;
    }
}

void startSign(Graphics& g, double x, double y) {
    trunk(g, x, y, 6, 50);
    panel(g, x - 28, y - 74, 56, 26, 6, pal::kButtonTop, pal::kButtonBottom, 2);
    noInk(g);
    g.beginFill(pal::kButtonText, 1.0);
    polygon(g, {{x + 14, y - 61},
                {x + 2, y - 69},
                {x + 2, y - 64},
                {x - 16, y - 64},
                {x - 16, y - 58},
                {x + 2, y - 58},
                {x + 2, y - 53}});
    g.endFill();
}

void finishFlag(Graphics& g, double x, double y) {
    ink(g, 2);
    verticalFill(g, y - 90, 90, pal::kSteelLight, pal::kSteelDark);
    g.drawRect(x - 2.5, y - 90, 5, 90);
    g.endFill();
    ink(g, 2);
    g.beginFill(pal::kWhite, 1.0);
    g.drawRect(x + 2.5, y - 88, 40, 26);
    g.endFill();
    noInk(g);
    g.beginFill(pal::kInk, 1.0);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 5; ++c) {
            if ((r + c) % 2 == 0) g.drawRect(x + 2.5 + c * 8, y - 88 + r * 26.0 / 3, 8, 26.0 / 3);
        }
    }
    g.endFill();
    ball(g, x, y - 92, 4, pal::kGoldLight, pal::kGoldDark, 1.5);
}

}  // namespace

std::vector<DecorItem> decorFor(int level, const game::LevelData& data,
                                const std::vector<double>& pieceEdges) {
    std::vector<DecorItem> items;
    auto fitsOnePiece = [&](double lo, double hi) {
        for (size_t i = 0; i + 1 < pieceEdges.size(); ++i) {
            if (lo >= pieceEdges[i] + 1 && hi <= pieceEdges[i + 1] - 1) return true;
        }
        return false;
    };
    // Level ground under all of [x - hw, x + hw], at one height: nowhere near a gap or a step.
    auto standing = [&](double x, double hw, double& y) {
        y = ground::solidTop(data, x);
        if (y >= ground::kFloor - 12) return false;
        for (double dx : {-hw, -hw / 2, hw / 2, hw}) {
            if (std::fabs(ground::solidTop(data, x + dx) - y) > 5) return false;
        }
        return fitsOnePiece(x - hw - 4, x + hw + 4);
    };
    double y = 0;
    // The start sign near the left, the flag a little before the ground runs out.
    for (double x = 60; x < 300; x += 10) {
        if (standing(x, 28, y)) {
            items.push_back({DecorItem::Start, x, y, 0});
            break;
        }
    }
    for (double x = std::min(12700.0, data.endX - 60); x > 12000; x -= 10) {
        if (standing(x, 45, y)) {
            items.push_back({DecorItem::Finish, x - 20, y, 0});
            break;
        }
    }
    int turn = 0;
    for (double x = 420; x < 12000; x += 230) {
        // A reproducible scatter, so plants do not stand in a regular row.
        const double jitter = 90 * std::sin(x * 0.0137 + level * 1.7);
        const double at = x + jitter;
        const int kind = static_cast<int>(kFlora[level][turn % 2]);
        if (standing(at, halfWidth(static_cast<Kind>(kind)), y)) {
            items.push_back({DecorItem::Flora, at, y, kind});
            ++turn;
        }
    }
    return items;
}

void paintDecor(Graphics& g, const DecorItem& item, double x0, double bottom) {
    const double x = item.x - x0, y = item.y - bottom;
    switch (item.what) {
        case DecorItem::Start:
            startSign(g, x, y);
            break;
        case DecorItem::Finish:
            finishFlag(g, x, y);
            break;
        case DecorItem::Flora:
            paintItem(g, static_cast<Kind>(item.kind), x, y);
            break;
    }
}

}  // namespace rolvanes::art

// The backdrop: one frame per level, frame n + 1 for level n. The backdrop scrolls at a
// seventeenth of the scene's speed, so over a level it moves about 715 to the left; each frame is
// drawn 1400 wide so the stage never sees past its right edge.
//
// Every theme is built from the same layers, back to front: a sky gradient, a sun or moon with
// its glow, far mountains (jagged, maybe snow-capped) or hills (smooth), clouds, then two nearer
// ranges of hills, each a little darker and more saturated, which is what gives the depth.
#include <algorithm>
#include <cmath>
#include <vector>

#include "art/ArtParts.hpp"
#include "art/Paint.hpp"
#include "art/Palette.hpp"
#include "runtime/Library.hpp"

namespace rolvanes::art {
namespace {

using runtime::Graphics;
using runtime::Point;
namespace pal = palette;

constexpr double kWidth = 1400;
constexpr double kHeight = 480;

struct Range {
    int colour = 0;
    double base = 0;       // mean height of the ridge line (y)
    double amplitude = 0;  // how far it rises and falls
    double wavelength = 1;
    bool jagged = false;
    bool snowCaps = false;
    bool trees = false;
};

struct Theme {
    int skyTop = 0, skyMid = 0, skyBottom = 0;
    int sun = 0;
    double sunX = 0, sunY = 0, sunR = 0;
    bool moon = false;
    bool stars = false;
    bool snowfall = false;
    int cloud = pal::kWhite;
    double cloudAlpha = 0.9;
    int clouds = 6;
    Range far = {}, mid = {}, near = {};
    unsigned seed = 1;
};

// A reproducible wobble in [-1, 1] so each theme's ridges have their own shape.
double wobble(double x, double wavelength, unsigned seed) {
    const double s = seed * 1.618;
    return 0.55 * std::sin(x / wavelength * 2 * M_PI + s) +
           0.3 * std::sin(x / wavelength * 4.7 + s * 2.3) +
           0.15 * std::sin(x / wavelength * 11.3 + s * 5.1);
}

std::vector<P> ridge(const Range& r, unsigned seed) {
    std::vector<P> pts;
    const double step = r.jagged ? r.wavelength / 4 : r.wavelength / 8;
    int i = 0;
    for (double x = -40; x <= kWidth + 40; x += step, ++i) {
        double y = r.base - r.amplitude * wobble(x, r.wavelength, seed);
        // Peaks and saddles alternate on a jagged range.
        if (r.jagged) y += (i % 2 == 0 ? -0.5 : 0.45) * r.amplitude;
        pts.push_back({x, y});
    }
    return pts;
}

void paintRange(Graphics& g, const Range& r, unsigned seed, double inkWidth) {
    const std::vector<P> pts = ridge(r, seed);
    ink(g, inkWidth);
    verticalFill(g, r.base - r.amplitude * 1.4, kHeight - (r.base - r.amplitude * 1.4),
                 lighten(r.colour, 0.12), darken(r.colour, 0.25));
    g.moveTo(-40, kHeight + 10);
    g.lineTo(pts[0].x, pts[0].y);
    if (r.jagged) {
        for (const P& p : pts) g.lineTo(p.x, p.y);
    } else {
        for (size_t i = 1; i + 1 < pts.size(); i += 2) {
            g.curveTo(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y);
        }
    }
    g.lineTo(kWidth + 40, kHeight + 10);
    g.lineTo(-40, kHeight + 10);
    g.endFill();

    if (r.snowCaps) {
        // Snow on every peak that stands well above the range's mean.
        noInk(g);
        g.beginFill(pal::kSnow, 1.0);
        for (size_t i = 1; i + 1 < pts.size(); ++i) {
            const P& p = pts[i];
            if (p.y > r.base - r.amplitude * 0.5) continue;
            const P& a = pts[i - 1];
            const P& b = pts[i + 1];
            const double k = 0.32;
            polygon(g, {{p.x, p.y},
                        {p.x + (b.x - p.x) * k, p.y + (b.y - p.y) * k},
                        {p.x + (b.x - p.x) * k * 0.5, p.y + (b.y - p.y) * k * 0.75},
                        {p.x, p.y + (b.y - p.y) * k * 0.6},
                        {p.x + (a.x - p.x) * k * 0.5, p.y + (a.y - p.y) * k * 0.8},
                        {p.x + (a.x - p.x) * k, p.y + (a.y - p.y) * k}});
        }
        g.endFill();
    }
    if (r.trees) {
        // Little pines standing on the ridge line.
        const int dark = darken(r.colour, 0.35);
        noInk(g);
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            if ((i * 7 + seed) % 3 == 0) continue;
            const double x = (pts[i].x + pts[i + 1].x) / 2;
            const double y = (pts[i].y + pts[i + 1].y) / 2 + 4;
            const double h = 26 + 10 * std::sin(i * 2.1 + seed);
            g.beginFill(dark, 1.0);
            polygon(g, {{x, y - h}, {x + h * 0.34, y}, {x - h * 0.34, y}});
            g.endFill();
        }
    }
}

// Fills are even-odd, so the puffs of a cloud are filled one by one (overlaps would punch holes),
// and a thin cloud is the cloud's colour mixed into the sky rather than a transparent one.
void paintCloud(Graphics& g, double x, double y, double s, int colour, int sky, double opacity) {
    const int body = mixColour(sky, colour, opacity);
    const int shade = mixColour(sky, darken(colour, 0.14), opacity);
    noInk(g);
    auto puff = [&](int c, double cx, double cy, double r) {
        g.beginFill(c, 1.0);
        g.drawCircle(cx, cy, r);
        g.endFill();
    };
    g.beginFill(shade, 1.0);
    g.drawEllipse(x - 50 * s, y - 2 * s, 100 * s, 24 * s);
    g.endFill();
    puff(body, x - 24 * s, y - 2 * s, 17 * s);
    puff(body, x + 26 * s, y - 4 * s, 16 * s);
    puff(body, x, y - 12 * s, 23 * s);
    g.beginFill(body, 1.0);
    g.drawEllipse(x - 46 * s, y - 6 * s, 92 * s, 20 * s);
    g.endFill();
    // The sunlit tops.
    g.beginFill(lighten(body, 0.5), 0.6);
    g.drawEllipse(x - 12 * s, y - 30 * s, 22 * s, 10 * s);
    g.endFill();
}

void paintSky(Graphics& g, const Theme& t) {
    noInk(g);
    verticalFill(g, 0, kHeight * 0.8, t.skyTop, t.skyMid, t.skyBottom);
    g.drawRect(0, 0, kWidth, kHeight);
    g.endFill();
    if (t.stars) {
        g.beginFill(pal::kWhite, 0.85);
        for (int i = 0; i < 90; ++i) {
            double x = std::fmod(i * 157.3 + t.seed * 31.0, kWidth);
            double y = std::fmod(i * 71.9 + i * i * 0.37, 260.0);
            g.drawCircle(x, y, (i % 5 == 0) ? 1.6 : 0.9);
        }
        g.endFill();
    }
    // The glow, then the disc.
    g.beginRadialGradientFill({{0.0, t.sun, 0.55}, {1.0, t.sun, 0.0}}, Point{t.sunX, t.sunY},
                              t.sunR * 3.2);
    g.drawCircle(t.sunX, t.sunY, t.sunR * 3.2);
    g.endFill();
    roundFill(g, t.sunX, t.sunY, t.sunR, lighten(t.sun, 0.6), t.sun);
    g.drawCircle(t.sunX, t.sunY, t.sunR);
    g.endFill();
    if (t.moon) {
        // A crescent: the sky, as lit by the moon's glow there, bites into the disc.
        const double skyAt = std::clamp(t.sunY / (kHeight * 0.8 * 0.45), 0.0, 1.0);
        const int sky = mixColour(t.skyTop, t.skyMid, skyAt);
        g.beginFill(mixColour(sky, t.sun, 0.42), 1.0);
        g.drawCircle(t.sunX + t.sunR * 0.45, t.sunY - t.sunR * 0.2, t.sunR * 0.9);
        g.endFill();
    }
}

DrawingPtr themeDrawing(const Theme& t) {
    return record([&t](Graphics& g) {
        paintSky(g, t);
        paintRange(g, t.far, t.seed, 0);
        for (int i = 0; i < t.clouds; ++i) {
            double x = 90 + i * (kWidth / t.clouds) + 40 * std::sin(i * 3.7 + t.seed);
            double y = 60 + 45 * std::fabs(std::sin(i * 1.9 + t.seed));
            paintCloud(g, x, y, 0.8 + 0.35 * std::fabs(std::sin(i * 2.3)), t.cloud, t.skyMid,
                       t.cloudAlpha);
        }
        paintRange(g, t.mid, t.seed + 7, 0);
        // The nearest hills sit well below the level's road and carry no outline: seen through
        // a gap in the ground they must read as far down and far away, not as ground to land on.
        Range near = t.near;
        near.base += 55;
        near.colour = mixColour(near.colour, t.skyBottom, 0.2);
        paintRange(g, near, t.seed + 13, 0);
        if (t.snowfall) {
            noInk(g);
            g.beginFill(pal::kWhite, 0.8);
            for (int i = 0; i < 140; ++i) {
                double x = std::fmod(i * 97.7 + 13, kWidth);
                double y = std::fmod(i * 53.3 + i * i * 0.61, 440.0);
                g.drawCircle(x, y, i % 3 == 0 ? 2.4 : 1.5);
            }
            g.endFill();
        }
    });
}

std::vector<Theme> themes() {
    std::vector<Theme> t(12);
    // 0: spring meadow.
    t[0] = {0x3C9BE8, 0x7CC3F2, 0xCDEBFA, 0xFFE066, 1080, 90, 38};
    t[0].far = {0x9CC7D9, 300, 40, 420, false};
    t[0].mid = {0x8FD06A, 330, 30, 300, false};
    t[0].near = {0x5DB043, 370, 22, 260, false, false, true};
    t[0].seed = 3;
    // 1: summer hills under far blue mountains.
    t[1] = {0x2E86DE, 0x6DB8F0, 0xE4F4FB, 0xFFD54A, 300, 80, 34};
    t[1].far = {0x7F9DC2, 280, 60, 260, true};
    t[1].mid = {0x9ACD5A, 330, 34, 340, false};
    t[1].near = {0x63A83A, 375, 20, 240, false};
    t[1].seed = 5;
    // 2: autumn.
    t[2] = {0x5A8FD0, 0xF2B872, 0xFCE3B8, 0xFFB347, 900, 110, 40};
    t[2].far = {0xB58A6A, 300, 45, 380, false};
    t[2].mid = {0xD8893A, 335, 30, 300, false, false, true};
    t[2].near = {0xA65A28, 372, 22, 250, false};
    t[2].cloud = 0xFFF0DC;
    t[2].seed = 8;
    // 3: winter snow fields with pines.
    t[3] = {0x7FA6C9, 0xB9D3E8, 0xEAF2F8, 0xFFF6D8, 1150, 100, 30};
    t[3].far = {0xC9D8E6, 290, 55, 300, true, true};
    t[3].mid = {0xE6EEF6, 330, 28, 320, false, false, true};
    t[3].near = {0xF4F8FC, 372, 18, 260, false};
    t[3].snowfall = true;
    t[3].cloudAlpha = 0.7;
    t[3].seed = 11;
    // 4: high snowy mountains.
    t[4] = {0x1F5FA8, 0x5F9FD8, 0xD6EAF8, 0xFFF3B0, 250, 70, 30};
    t[4].far = {0x7891B5, 250, 110, 240, true, true};
    t[4].mid = {0xA9C0D8, 320, 50, 220, true, true};
    t[4].near = {0xEAF1F8, 370, 20, 280, false, false, true};
    t[4].seed = 14;
    // 5: canyon at sunset.
    t[5] = {0xE0607A, 0xF79A6A, 0xFFD69A, 0xFFF0A0, 700, 200, 50};
    t[5].far = {0xC46A50, 280, 50, 200, true};
    t[5].mid = {0xB5533A, 320, 40, 260, true};
    t[5].near = {0x8E3F2E, 370, 22, 300, false};
    t[5].cloud = 0xFFE0D0;
    t[5].clouds = 4;
    t[5].seed = 17;
    // 6: desert dunes under a white-hot sun.
    t[6] = {0x4AA8E0, 0xA8D8EE, 0xFFF2C8, 0xFFF7D0, 1000, 80, 46};
    t[6].far = {0xE8C58A, 320, 25, 420, false};
    t[6].mid = {0xF0B866, 345, 28, 330, false};
    t[6].near = {0xDB9A4A, 380, 18, 280, false};
    t[6].clouds = 2;
    t[6].seed = 19;
    // 7: jungle valley in the mist.
    t[7] = {0x2F9C9A, 0x8CD3C4, 0xE0F4EA, 0xFFF4C0, 400, 90, 32};
    t[7].far = {0x7DB9A6, 290, 60, 260, false};
    t[7].mid = {0x3E8F5C, 330, 40, 200, false, false, true};
    t[7].near = {0x2A6B3E, 372, 26, 180, false, false, true};
    t[7].cloudAlpha = 0.55;
    t[7].seed = 23;
    // 8: glacier at twilight.
    t[8] = {0x2C2F6E, 0x5B6FB5, 0xB8D6F0, 0xE6F2FF, 1100, 120, 24};
    t[8].far = {0x8FA7D6, 260, 90, 230, true, true};
    t[8].mid = {0xB6D7EE, 320, 50, 250, true, true};
    t[8].near = {0xDCEEFA, 372, 20, 300, false};
    t[8].stars = true;
    t[8].cloudAlpha = 0.35;
    t[8].seed = 29;
    // 9: dusk over blue ranges.
    t[9] = {0x4B3C8C, 0xC9709A, 0xFFC08A, 0xFFE29A, 800, 230, 44};
    t[9].far = {0x6E6AA8, 270, 80, 260, true};
    t[9].mid = {0x4E5A94, 320, 50, 300, true};
    t[9].near = {0x33406E, 370, 24, 260, false, false, true};
    t[9].cloud = 0xFFD2C8;
    t[9].cloudAlpha = 0.7;
    t[9].seed = 31;
    // 10: moonlit night.
    t[10] = {0x0B1433, 0x1F2F66, 0x4B5E96, 0xF4F1D8, 1150, 90, 32};
    t[10].moon = true;
    t[10].stars = true;
    t[10].far = {0x34406E, 280, 60, 300, true};
    t[10].mid = {0x243058, 330, 36, 280, false, false, true};
    t[10].near = {0x18213F, 372, 22, 240, false};
    t[10].cloud = 0x8A97C0;
    t[10].cloudAlpha = 0.45;
    t[10].seed = 37;
    // 11: the volcano.
    t[11] = {0x3A1020, 0x8E2A2A, 0xF08A3A, 0xFFB050, 300, 160, 36};
    t[11].far = {0x4A2A2E, 250, 100, 340, true};
    t[11].mid = {0x3A2024, 320, 45, 260, true};
    t[11].near = {0x2A1818, 372, 22, 240, false};
    t[11].cloud = 0x5A4A4A;
    t[11].cloudAlpha = 0.75;
    t[11].seed = 41;
    return t;
}

}  // namespace

void registerBackground(runtime::Library& library) {
    runtime::ClipBuilder b("Background");
    for (const Theme& t : themes()) b.frame().draw(themeDrawing(t));
    library.registerClip(b.build());
}

}  // namespace rolvanes::art

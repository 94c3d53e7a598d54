// Levels 0 to 5: hills, stairs, long jumps, loose snowballs and stepping platforms.
#include "game/SceneModel/LevelTables.hpp"

namespace rolvanes::game::tables {

namespace {

// A ledge start, a hump, a staircase, a long jump onto ice, a ramp that ends in a cliff above a
// narrow pit, and two big humps to the end.
constexpr LevelEntry pass0[] = {
    surface(-30, 0, -30, 200, None),
    surface(0, 200, 220, 200, Road),
    surface(220, 200, 520, 380, Road),
    surface(520, 380, 1000, 380, RunUp),
    surface(1000, 380, 1230, 280, Road),
    disc(1300, 320, 100, Road),
    surface(1370, 280, 2000, 380, Road),
    // Five steps of 40: a 50-wide riser, then a 200-wide tread.
    surface(2000, 380, 2050, 340, Road),
    surface(2050, 340, 2250, 340, Road),
    surface(2250, 340, 2300, 300, Road),
    surface(2300, 300, 2500, 300, Road),
    surface(2500, 300, 2550, 260, Road),
    surface(2550, 260, 2750, 260, Road),
    surface(2750, 260, 2800, 220, Road),
    surface(2800, 220, 3000, 220, Road),
    surface(3000, 220, 3050, 180, Road),
    surface(3050, 180, 3250, 180, Road),
    surface(3050, 180, 3250, 180, Road),
    surface(3250, 180, 4000, 380, Road),
    surface(4000, 380, 4800, 380, RunUp),
    surface(4800, 380, 5000, 300, RunUp),
    surface(6000, 500, 6500, 350, Ice),
    surface(6500, 350, 7600, 350, RunUp),
    surface(7600, 350, 9000, 100, Road),
    surface(9000, 100, 9000, 480, Road),
    surface(9000, 400, 9200, 400, Road),
    surface(9200, 400, 9200, 480, Road),
    surface(9400, 350, 9400, 480, Road),
    surface(9400, 350, 10000, 350, Road),
    surface(10000, 350, 10480, 380, Road),
    disc(10660, 450, 200, Road),
    surface(10840, 380, 11170, 380, Road),
    disc(11350, 450, 200, Road),
    surface(11530, 380, 12800, 380, Road),
};

// Four hills, platforms hanging over the road, and a dip with a gap near the end.
constexpr LevelEntry pass1[] = {
    surface(-30, 0, -30, 480, RunUp),      surface(0, 380, 1000, 380, RunUp),
    surface(1000, 380, 1600, 150, Road),   surface(1600, 150, 2200, 380, Road),
    surface(2200, 380, 3200, 380, Road),   surface(3200, 380, 3850, 150, Road),
    surface(3850, 150, 4500, 380, Road),   surface(4500, 380, 5600, 380, Road),
    surface(4700, 200, 5400, 200, Road),   surface(5600, 380, 6050, 150, Road),
    surface(6050, 150, 6500, 380, Road),   surface(6500, 380, 6600, 400, Road),
    surface(6600, 400, 7600, 400, Road),   surface(7600, 400, 7700, 380, Road),
    surface(6700, 200, 6900, 200, Road),   surface(7000, 200, 7200, 200, Road),
    surface(7300, 200, 7500, 200, Road),   surface(7700, 380, 8250, 150, Road),
    surface(8250, 150, 8800, 380, Road),   surface(8800, 380, 9400, 380, Road),
    surface(9400, 380, 10000, 380, Road),  surface(10000, 380, 10200, 480, Road),
    surface(10500, 480, 10700, 380, Road), surface(10700, 380, 11800, 380, Road),
    surface(11800, 380, 13000, 380, Road),
};

// Three hills, a fourth with a domed top, then isolated pieces over gaps and a last jump.
constexpr LevelEntry pass2[] = {
    surface(-30, 0, -30, 480, Road),
    surface(0, 380, 1000, 380, RunUp),
    surface(1000, 380, 1700, 200, Road),
    surface(1700, 200, 2400, 380, Road),
    surface(2400, 380, 3200, 380, Road),
    surface(3200, 380, 3600, 150, Road),
    surface(3600, 150, 4000, 380, Road),
    surface(4000, 380, 5000, 380, Road),
    surface(5000, 380, 5400, 150, Road),
    surface(5400, 150, 5800, 380, Road),
    surface(5800, 380, 6800, 380, Road),
    surface(6800, 380, 7200, 200, Road),
    disc(7400, 280, 200, Road),
    surface(7600, 200, 8000, 380, Road),
    surface(8000, 380, 9000, 380, Road),
    surface(9200, 350, 9400, 280, Road),
    surface(9600, 380, 10100, 380, Road),
    surface(10100, 380, 10500, 380, RunUp),
    surface(10500, 380, 10700, 250, RunUp),
    surface(11000, 380, 13000, 380, Road),
};

// Two humps with snowballs tumbling between them, a jump onto a climb, a second shower of
// snowballs down a slope, a row of five humps and a last jump.
constexpr LevelEntry pass3[] = {
    surface(-30, 0, -30, 480, Road),
    surface(0, 380, 1000, 380, RunUp),
    surface(1000, 380, 1150, 300, Road),
    surface(1150, 300, 1300, 380, Road),
    surface(1300, 380, 2000, 380, Road),
    ball(1500, 100, 20),
    ball(1560, 200, 10),
    ball(1620, 100, 10),
    ball(1680, 200, 6),
    ball(1740, 100, 10),
    ball(1800, 200, 15),
    ball(1850, 100, 8),
    ball(1900, 200, 15),
    surface(2000, 380, 2150, 300, Road),
    surface(2150, 300, 2300, 380, Road),
    surface(2300, 380, 2900, 380, RunUp),
    surface(2900, 380, 3200, 280, RunUp),
    surface(3600, 480, 4000, 200, Road),
    surface(4000, 200, 4400, 200, RunUp),
    surface(4400, 200, 4800, 380, Road),
    ball(4500, 60, 15),
    ball(4600, 130, 20),
    ball(4700, 60, 10),
    ball(4800, 130, 15),
    ball(4900, 60, 8),
    ball(5000, 130, 10),
    ball(5100, 60, 10),
    ball(5200, 130, 15),
    ball(5300, 60, 8),
    surface(4800, 380, 6200, 380, Road),
    surface(6200, 380, 7400, 380, Road),
    // The road goes on beneath the row of humps and fills the hollows between them.
    surface(7400, 380, 8000, 380, Road),
    disc(7680, 480, 200, Road),
    surface(8000, 380, 8600, 380, Road),
    disc(8150, 480, 300, Road),
    surface(8600, 380, 9200, 380, Road),
    disc(8620, 480, 200, Road),
    surface(9200, 380, 9800, 380, Road),
    disc(9050, 700, 400, Road),
    disc(9450, 800, 500, Road),
    surface(9800, 380, 10400, 380, Road),
    surface(10400, 380, 10800, 380, RunUp),
    surface(10800, 380, 11200, 250, RunUp),
    surface(11800, 380, 13000, 380, Road),
};

// The big snowball over the first gap, a jump onto a long ice climb, a wave of nine humps, and a
// big run-up hump before the last gap.
constexpr LevelEntry pass4[] = {
    surface(-30, 0, -30, 480, Road),       surface(0, 380, 1000, 380, RunUp),
    surface(1000, 380, 1400, 250, Road),   surface(1400, 250, 1800, 250, Road),
    ball(1860, 0, 200, RunUp, 5),          surface(2000, 250, 3000, 250, Road),
    surface(3000, 250, 3360, 400, Road),   surface(5200, 150, 3800, 400, Ice),
    surface(5200, 150, 5500, 150, Road),   surface(5500, 150, 6200, 380, Road),
    surface(6200, 380, 7500, 380, Road),   disc(7600, 400, 100, Road),
    disc(7762.5, 400, 120, Road),          disc(7925, 400, 140, Road),
    disc(8087.5, 400, 170, Road),          disc(8250, 400, 200, Road),
    disc(8412.5, 400, 170, Road),          disc(8575, 400, 140, Road),
    disc(8737.5, 400, 120, Road),          disc(8900, 400, 100, Road),
    surface(9000, 380, 10100, 380, Road),  surface(10100, 380, 10500, 260, Road),
    disc(10750, 420, 300, RunUp),          surface(11000, 260, 11600, 380, Road),
    surface(11000, 260, 11600, 380, Road), surface(12000, 380, 13000, 380, Road),
};

// Three saw teeth, seven stepping platforms over gaps, a big hump, and a deep trough.
constexpr LevelEntry pass5[] = {
    surface(-30, 0, -30, 480, Road),
    surface(0, 380, 1000, 380, RunUp),
    surface(1000, 380, 1200, 250, Road),
    surface(1200, 250, 1200, 380, Road),
    surface(1200, 380, 1600, 380, Road),
    surface(1600, 380, 1800, 250, Road),
    surface(1800, 250, 1800, 380, Road),
    surface(1800, 380, 2200, 380, Road),
    surface(2200, 380, 2400, 250, Road),
    surface(2400, 250, 2400, 380, Road),
    surface(2400, 380, 3000, 380, Road),
    surface(3000, 380, 3200, 380, RunUp),
    surface(3400, 380, 3600, 380, Road),
    surface(3800, 280, 4000, 280, Road),
    surface(4200, 380, 4400, 380, Road),
    surface(4600, 280, 4800, 280, Road),
    surface(5000, 380, 5200, 380, Road),
    surface(5400, 280, 5600, 280, Road),
    surface(5800, 380, 6000, 380, Road),
    surface(6200, 380, 7250, 380, Road),
    disc(7600, 700, 500, Road),
    surface(7950, 380, 8800, 380, Road),
    surface(8800, 380, 9300, 150, Road),
    surface(9300, 150, 9600, 450, Road),
    surface(9600, 450, 10000, 450, Road),
    surface(10000, 450, 10400, 150, Road),
    surface(10400, 150, 11500, 380, Road),
    surface(11500, 380, 12200, 380, Road),
    surface(12200, 380, 13000, 380, Road),
};

}  // namespace

const LevelData& level0() {
    static const LevelData data{0, pass0, 12800};
    return data;
}
const LevelData& level1() {
    static const LevelData data{1, pass1, 13000};
    return data;
}
const LevelData& level2() {
    static const LevelData data{2, pass2, 13000};
    return data;
}
const LevelData& level3() {
    static const LevelData data{3, pass3, 13000};
    return data;
}
const LevelData& level4() {
    static const LevelData data{4, pass4, 13000};
    return data;
}
const LevelData& level5() {
    static const LevelData data{5, pass5, 13000};
    return data;
}

}  // namespace rolvanes::game::tables

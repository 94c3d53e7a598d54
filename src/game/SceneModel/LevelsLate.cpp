// Levels 6 to 11: random terrain and sand, the rope bridge, elevators, the turning spoke, the
// shuttle platforms and loose cobbles.
#include "game/SceneModel/LevelTables.hpp"

namespace rolvanes::game::tables {

namespace {

// Thin ground at 330: a random hill of three terrain pieces, a hump, a random drop, a sand
// stretch, two humps (the second under a random slope) and stepping pieces before the last gap.
constexpr LevelEntry pass6[] = {
    surface(-30, 200, -30, 330, Road),
    surface(0, 330, 1280, 330, RunUp, 15),
    terrain(1280, 330, 2000, 100, 10, 2),
    terrain(2000, 100, 2500, 100, -10, 2),
    terrain(2500, 100, 3000, 330, 10, 2),
    surface(3000, 330, 3700, 330, Road, 15),
    surface(3700, 330, 4460, 330, Road, 15),
    disc(4600, 450, 200, None),
    surface(4750, 330, 5700, 330, RunUp, 15),
    // A long, gentle rise: the tank arrives fast, and a steep one would throw it over the drop.
    surface(5700, 330, 6500, 250, RunUp, 15),
    terrain(6500, 250, 6800, 330, 10, 2),
    surface(6800, 330, 7600, 330, Road, 15),
    // Uneven sand, with a narrow gap after the third piece.
    surface(7600, 330, 7660, 310, Sand, 15),
    surface(7660, 310, 7720, 340, Sand, 15),
    surface(7720, 340, 7780, 320, Sand, 15),
    surface(7820, 320, 7890, 300, Sand, 15),
    surface(7890, 300, 7960, 335, Sand, 15),
    surface(7960, 335, 8030, 310, Sand, 15),
    surface(8030, 310, 8100, 340, Sand, 15),
    surface(8100, 340, 8150, 315, Sand, 15),
    surface(8150, 315, 8200, 330, Sand, 15),
    surface(8200, 330, 8820, 330, Road, 15),
    disc(9000, 400, 200, None),
    // Rises to meet the disc high on its flank: met at ground level, its side is a wall.
    surface(9180, 330, 10070, 270, Road, 20),
    disc(10150, 320, 100, None),
    terrain(10100, 220, 10600, 330, 10),
    surface(10600, 330, 11100, 330, Road, 15),
    surface(11150, 330, 11250, 330, Road, 15),
    surface(11300, 330, 11400, 330, Road, 15),
    // A slight kick before the last gap, so that a tank at speed clears it without a hop.
    surface(11500, 330, 11700, 305, RunUp, 15),
    surface(12000, 330, 12800, 330, None, 20),
};

// Two series of short sloping pieces over narrow gaps, seven platforms, a climb to the rope
// bridge and down to the end.
constexpr LevelEntry pass7[] = {
    surface(-30, 0, -30, 480, Road),
    surface(0, 380, 1000, 380, RunUp),
    surface(1000, 380, 1100, 330, Road),
    surface(1200, 310, 1300, 260, Road),
    surface(1400, 230, 1500, 180, Road),
    surface(1600, 180, 1700, 210, Road),
    surface(1800, 225, 1900, 245, Road),
    surface(2000, 250, 2100, 260, Road),
    surface(2300, 380, 3500, 380, Road),
    surface(2300, 380, 3500, 380, Road),
    surface(3500, 380, 3600, 330, Road),
    surface(3700, 300, 3800, 250, Road),
    surface(3900, 220, 4000, 180, Road),
    surface(4100, 180, 4200, 210, Road),
    surface(4300, 230, 4400, 255, Road),
    surface(4500, 265, 4600, 285, Road),
    surface(4700, 290, 4800, 300, Road),
    surface(4900, 300, 6050, 300, RunUp),
    surface(6200, 300, 6400, 300, RunUp),
    surface(6550, 300, 6750, 300, Road),
    surface(6900, 300, 7100, 300, RunUp),
    surface(7250, 300, 7450, 300, Road),
    surface(7600, 300, 7800, 300, RunUp),
    surface(7950, 300, 8150, 300, Road),
    surface(8300, 300, 8500, 300, RunUp),
    surface(8650, 300, 9800, 380, Road),
    surface(9800, 380, 10200, 200, None),
    surface(10200, 200, 10500, 200, None),
    // The rope bridge: hung from five static particles, sagging between them.
    rope(10500, 200, RunUp, true),
    rope(10600, 250, RunUp, false),
    rope(10700, 250, RunUp, false),
    rope(10750, 250, RunUp, true),
    rope(10800, 250, RunUp, false),
    rope(10850, 250, RunUp, false),
    rope(10900, 250, RunUp, false),
    rope(10950, 250, RunUp, false),
    rope(11000, 250, RunUp, false),
    rope(11050, 250, RunUp, true),
    rope(11100, 250, RunUp, false),
    rope(11150, 250, RunUp, false),
    rope(11200, 250, RunUp, false),
    rope(11250, 250, RunUp, false),
    rope(11300, 250, RunUp, false),
    rope(11350, 250, RunUp, true),
    rope(11400, 250, RunUp, false),
    rope(11450, 250, RunUp, false),
    rope(11500, 250, RunUp, false),
    rope(11600, 200, None, true),
    link(28, 29),
    link(29, 30),
    link(30, 31),
    link(31, 32),
    link(32, 33),
    link(33, 34),
    link(34, 35),
    link(35, 36),
    link(36, 37),
    link(37, 38),
    link(38, 39),
    link(39, 40),
    link(40, 41),
    link(41, 42),
    link(42, 43),
    link(43, 44),
    link(44, 45),
    link(45, 46),
    link(46, 47),
    surface(11600, 200, 12000, 200, None),
    surface(12000, 200, 12300, 380, None),
    surface(12300, 380, 13000, 380, None),
};

// Two series of stepping platforms, two humps with a shower of snowballs between them, and five
// elevators in counter-phase to ride across the big gap.
constexpr LevelEntry pass8[] = {
    surface(-30, 0, -30, 480, Road),
    surface(0, 380, 900, 380, RunUp),
    surface(900, 380, 1050, 320, RunUp),
    surface(1200, 300, 1400, 300, Road),
    surface(1600, 200, 1800, 200, Road),
    surface(2000, 300, 2200, 300, Road),
    surface(2400, 380, 3300, 380, Road),
    surface(3300, 380, 3450, 320, Road),
    surface(3600, 300, 3800, 300, Road),
    surface(4000, 200, 4200, 200, Road),
    surface(4400, 300, 4600, 300, Road),
    surface(4800, 380, 6000, 380, Road),
    surface(6000, 380, 6150, 300, Road),
    surface(6150, 300, 6300, 380, Road),
    surface(6300, 380, 7500, 380, Road),
    ball(6400, 50, 20),
    ball(6470, 125, 10),
    ball(6540, 200, 5),
    ball(6610, 50, 5),
    ball(6680, 125, 7),
    ball(6750, 200, 8),
    ball(6830, 50, 15),
    ball(6900, 125, 12),
    ball(6970, 200, 3),
    ball(7040, 50, 10),
    ball(7110, 125, 15),
    ball(7190, 200, 20),
    ball(7260, 50, 15),
    ball(7330, 125, 10),
    ball(7400, 200, 15),
    surface(7500, 380, 7650, 300, Road),
    surface(7650, 300, 7800, 380, Road),
    surface(7800, 380, 9050, 380, Road),
    elevator(9200, 9400, 130, 25, 3, false),
    elevator(9600, 9800, 380, 25, 3, true),
    elevator(10000, 10200, 150, 25, 3, false),
    elevator(10400, 10600, 380, 25, 3, true),
    elevator(10800, 11000, 150, 25, 3, false),
    surface(11200, 380, 12000, 380, None),
    surface(12300, 380, 13000, 380, None),
};

// The turning spoke over the first gap, the shuttle platform over the second, eight platforms,
// and a big hump before the end.
constexpr LevelEntry pass9[] = {
    surface(-30, 0, -30, 480, Road),
    surface(0, 380, 1000, 380, RunUp),
    gyral({1000, 370}, {1200, 370}, 20, 0, {1400, 370}, 200, 4, true),
    surface(1800, 380, 3000, 380, Road),
    mover(3650, 3900, 380, 30, 4, false),
    // Rises onto the platforms' height, so that the row is taken at speed rather than by a hop.
    surface(4600, 380, 5600, 300, RunUp),
    surface(5800, 300, 6000, 300, Road),
    surface(6100, 300, 6300, 300, Road),
    surface(6400, 300, 6600, 300, Road),
    surface(6700, 300, 6900, 300, Road),
    surface(7000, 300, 7200, 300, Road),
    surface(7300, 300, 7500, 300, Road),
    surface(7600, 300, 7800, 300, Road),
    surface(7900, 300, 8100, 300, Road),
    surface(8300, 380, 9500, 380, Road),
    disc(9920, 700, 500, Road),
    surface(10350, 380, 13000, 380, Road),
};

// A hill, five elevators that lift together, a row of five humps and a long run-up to the last
// jump.
constexpr LevelEntry pass10[] = {
    surface(-30, 0, -30, 480, Road),
    surface(0, 380, 1000, 380, RunUp),
    surface(1000, 380, 1700, 150, Road),
    surface(1700, 150, 2400, 380, Road),
    surface(2400, 380, 3600, 380, Road),
    elevator(3800, 4100, 380, 25, 3, true),
    elevator(4200, 4500, 380, 25, 3, true),
    elevator(4600, 4900, 380, 25, 3, true),
    elevator(5000, 5300, 380, 25, 3, true),
    elevator(5400, 5700, 380, 25, 3, true),
    surface(6000, 380, 7000, 380, Road),
    disc(7160, 500, 200, None),
    disc(7500, 500, 300, None),
    disc(7800, 500, 200, None),
    disc(8200, 550, 350, None),
    disc(8800, 800, 500, None),
    surface(9150, 380, 9800, 380, RunUp),
    surface(9800, 380, 10400, 380, RunUp),
    surface(10400, 380, 10800, 150, RunUp),
    surface(11200, 380, 13000, 380, Road),
};

// Steps up to a raised road, a descent to a kicker below the shuttle platform, hills with
// cobbles, a plateau between two gaps, and two jumps to the end.
constexpr LevelEntry pass11[] = {
    surface(-30, 0, -30, 480, Road),
    surface(0, 380, 800, 380, RunUp),
    surface(800, 380, 800, 330, Road),
    surface(800, 330, 1000, 330, Road),
    surface(1000, 330, 1000, 280, Road),
    surface(1000, 280, 1200, 280, Road),
    surface(1200, 230, 2000, 230, Road),
    surface(2000, 230, 2800, 480, Road),
    // Without it the foot of the descent would be a dead end below the shuttle: from its top a
    // hop reaches the platform as it moves away to the right.
    surface(2800, 480, 3000, 380, RunUp),
    mover(3360, 3650, 300, 30, 4, true),
    surface(4500, 380, 5000, 380, Road),
    surface(5000, 380, 5500, 200, Road),
    surface(5500, 200, 6000, 350, Road),
    surface(6000, 350, 7000, 350, Road),
    ball(6200, 100, 15),
    ball(6280, 180, 20),
    ball(6360, 100, 10),
    ball(6440, 180, 15),
    ball(6520, 100, 8),
    ball(6610, 180, 10),
    ball(6690, 100, 10),
    ball(6770, 180, 15),
    ball(6850, 100, 8),
    // The second hill peaks early, so that its descent passes beneath the bomb at 7546.6.
    surface(7000, 350, 7200, 250, Road),
    surface(7200, 250, 7600, 380, Road),
    surface(7600, 380, 8500, 380, Road),
    surface(8800, 480, 9200, 150, Road),
    surface(9200, 150, 9500, 150, Road),
    surface(9500, 150, 9800, 150, Road),
    surface(9800, 150, 10200, 480, Road),
    surface(10500, 380, 11200, 380, RunUp),
    surface(11500, 300, 11800, 150, RunUp),
    surface(12200, 350, 13000, 350, Road),
};

}  // namespace

const LevelData& level6() {
    static const LevelData data{6, pass6, 12800};
    return data;
}
const LevelData& level7() {
    static const LevelData data{7, pass7, 13000};
    return data;
}
const LevelData& level8() {
    static const LevelData data{8, pass8, 13000};
    return data;
}
const LevelData& level9() {
    static const LevelData data{9, pass9, 13000};
    return data;
}
const LevelData& level10() {
    static const LevelData data{10, pass10, 13000};
    return data;
}
const LevelData& level11() {
    static const LevelData data{11, pass11, 13000};
    return data;
}

}  // namespace rolvanes::game::tables

// The twelve placement lists as data: prop kind and the clip's origin in scene units. Private to
// the prop catalogue; everyone else goes through PropPlacements(level).
//
// Each list follows its level's ground (the level tables of the level model): stars mostly in
// threes along arcs over humps and hills and in rows over gaps, platforms and elevators, every
// prop where the tank's body can reach it by driving or by a jump, none inside solid ground.
#pragma once

#include "game/SceneDisplay/PropCatalogue.hpp"

namespace rolvanes::game::propLevels {

inline constexpr PropKind S = PropKind::Star;
inline constexpr PropKind B = PropKind::Bomb;
inline constexpr PropKind J = PropKind::Jerrican;

// Level 0. The ledge's slope, an arc over the hump, the staircase, the long jump and the ice it
// lands on, the run-up, the long ramp, the cliff with its pit, and an arc over each of the last two
// humps.
inline constexpr PropPlacement pass0[] = {
    {S, 390, 222},   {S, 450, 250},   {S, 510, 294},   {S, 1240, 180},  {S, 1300, 138},
    {S, 1360, 180},  {S, 2150, 265},  {S, 2400, 225},  {S, 2650, 185},  {S, 2900, 145},
    {S, 3700, 219},  {S, 5100, 215},  {S, 5220, 200},  {S, 5330, 212},  {S, 6100, 366},
    {S, 6250, 339},  {S, 6400, 294},  {S, 6950, 272},  {S, 7050, 262},  {S, 7150, 272},
    {S, 7800, 234},  {S, 7950, 207},  {S, 8100, 180},  {S, 8250, 154},  {S, 9100, 320},
    {S, 9300, 290},  {S, 9500, 270},  {S, 10600, 209}, {S, 10660, 188}, {S, 10720, 209},
    {S, 11290, 209}, {S, 11350, 188}, {S, 11404, 207},
};

// Level 1. The road before the first hill, arcs over the four hills (the third with the two stacked
// fuel cans at its crest), a row beneath the long platform and one between the short platforms, and
// the dip with its gap near the end.
inline constexpr PropPlacement pass1[] = {
    {S, 970, 300},   {S, 1500, 111},  {S, 1600, 75},   {S, 1700, 111}, {S, 3750, 109},
    {S, 3850, 78},   {S, 3950, 109},  {S, 4850, 300},  {S, 5050, 300}, {S, 5250, 300},
    {S, 5900, 143},  {S, 6150, 69},   {J, 6163, 69},   {J, 6163, 69},  {S, 6950, 320},
    {S, 7250, 320},  {S, 7550, 320},  {S, 8150, 114},  {S, 8250, 80},  {S, 8350, 114},
    {S, 10100, 325}, {S, 10250, 318}, {S, 10393, 334},
};

// Level 2. Up the first hill and over its top, the flanks of the next two, the climb to the dome, a
// fuel can on the road, the isolated pieces and their gaps, and the last run-up ramp.
inline constexpr PropPlacement pass2[] = {
    {S, 1084.4, 277}, {S, 1350, 209}, {S, 1500, 170}, {S, 1600, 150}, {S, 1700, 130},
    {S, 1800, 150},   {S, 3280, 249}, {S, 3380, 192}, {S, 3450, 152}, {S, 5080, 249},
    {S, 5180, 192},   {S, 5250, 152}, {S, 6950, 230}, {S, 7050, 185}, {S, 7150, 140},
    {J, 8500, 270},   {S, 9100, 265}, {S, 9300, 233}, {S, 9500, 225}, {S, 10100, 276},
    {S, 10601, 230},
};

// Level 3. Arcs over both humps, the run-up ramp and the jump to the climb (landing low on it), a
// fuel can on the plateau, arcs over the row of humps, and the last jump.
inline constexpr PropPlacement pass3[] = {
    {S, 1094.2, 245}, {S, 1150, 232},  {S, 1206, 245},     {S, 2090, 243}, {S, 2150, 202},
    {S, 2210, 243},   {S, 3050, 248},  {S, 3400, 230},     {S, 3650, 378}, {J, 4200, 138},
    {S, 7720, 234},   {S, 7800, 260},  {S, 7880, 299},     {S, 8090, 141}, {S, 8150, 138},
    {S, 8210, 141},   {S, 11250, 200}, {S, 11337.85, 190},
};

// Level 4. The run-up and the climb, the roads either side of the snowball's gap, four bombs round
// the gap before the ice climb, the climb and its top, arcs over the wave of humps, the road, the
// big run-up hump and the slope after it.
inline constexpr PropPlacement pass4[] = {
    {S, 836, 298},  {S, 1150, 250},  {S, 1300, 201},    {S, 1500, 170}, {S, 1650, 170},
    {S, 2300, 170}, {S, 2500, 170},  {S, 2700, 170},    {B, 3280, 290}, {B, 3480, 255},
    {B, 3680, 262}, {B, 3880, 298},  {S, 4300, 230},    {S, 4600, 177}, {S, 4900, 123},
    {S, 5300, 84},  {S, 5400, 86},   {S, 7860, 226},    {S, 7925, 200}, {S, 7990, 211},
    {S, 8180, 163}, {S, 8250, 138},  {S, 8320, 163},    {S, 8510, 211}, {S, 8575, 200},
    {S, 8640, 226}, {S, 9400, 295},  {S, 9500, 295},    {S, 10680, 83}, {S, 10750, 81},
    {S, 10820, 83}, {S, 11150, 209}, {S, 11321.5, 244},
};

// Level 5. Up each saw tooth with a bomb just after it, pairs above the stepping platforms (a fuel
// can on one), an arc over the big hump, the two peaks either side of the trough (a fuel can in
// it), and the long descent.
inline constexpr PropPlacement pass5[] = {
    {S, 1054.25, 260}, {S, 1165, 187}, {B, 1304.25, 296}, {S, 1654, 259},    {S, 1765, 187},
    {B, 1898.25, 293}, {S, 2254, 259}, {S, 2365, 187},    {B, 2512.25, 294}, {S, 3100, 314},
    {S, 3460, 300},    {S, 3540, 300}, {S, 3860, 200},    {S, 3940, 200},    {J, 4700, 200},
    {S, 4260, 300},    {S, 4340, 300}, {S, 5060, 300},    {S, 5140, 300},    {S, 5460, 200},
    {S, 5540, 200},    {S, 5900, 300}, {S, 7520, 156},    {S, 7600, 138},    {S, 7680, 156},
    {S, 9200, 113},    {S, 9300, 69},  {S, 9400, 158},    {J, 9800, 300},    {S, 10300, 138},
    {S, 10400, 72},    {S, 10500, 90}, {S, 11100, 216},   {S, 11339, 266},
};

// Level 6. The run-up, the random hill and its top, three bombs just past its foot, an arc over the
// hump, stars between four bombs above the run-up road, the sand, the humps, the random slope, the
// short stepping pieces and the last gap.
inline constexpr PropPlacement pass6[] = {
    {S, 985, 275},   {S, 1500, 158},  {S, 1750, 78},   {S, 2150, 62},   {S, 2250, 59},
    {S, 2350, 62},   {S, 2700, 88},   {B, 3021, 142},  {B, 3110, 105},  {B, 3202, 72},
    {S, 4530, 215},  {S, 4600, 200},  {S, 4670, 215},  {B, 4900, 174},  {S, 5035, 270},
    {B, 5170, 150},  {S, 5305, 270},  {B, 5440, 165},  {S, 5575, 270},  {B, 5712, 158},
    {J, 6000, 270},  {S, 6450, 198},  {S, 7690, 258},  {S, 7800, 255},  {S, 7925, 251},
    {S, 8500, 268},  {S, 8930, 165},  {S, 9000, 150},  {S, 9070, 165},  {J, 9600, 262},
    {S, 10300, 166}, {S, 10900, 270}, {S, 11125, 262}, {S, 11275, 262}, {S, 11450, 255},
    {S, 11800, 230}, {S, 11876, 240},
};

// Level 7. The two series of sloping pieces, the road before the platforms, the seven platform
// groups (two stars low, a bomb high above them), the descent, the road before the rope bridge, the
// bridge and the road after it.
inline constexpr PropPlacement pass7[] = {
    {S, 1229, 215},  {S, 1450, 121},  {S, 1650, 114},  {S, 1850, 154},  {S, 2050, 175},
    {S, 3750, 191},  {S, 3950, 118},  {S, 4150, 114},  {S, 4350, 162},  {S, 5300, 225},
    {S, 5500, 222},  {S, 5700, 225},  {S, 6265, 226},  {B, 6301, 74},   {S, 6326, 227},
    {S, 6617, 222},  {B, 6655, 80},   {S, 6673, 224},  {S, 6964, 231},  {B, 6999, 86},
    {S, 7028, 229},  {S, 7318, 218},  {B, 7351, 91},   {S, 7377, 221},  {S, 7663, 236},
    {B, 7704, 77},   {S, 7725, 240},  {S, 8016, 215},  {B, 8050, 84},   {S, 8079, 219},
    {S, 8365, 228},  {B, 8403, 89},   {S, 8424, 233},  {S, 8900, 240},  {S, 10300, 120},
    {S, 10400, 120}, {S, 10800, 190}, {S, 11100, 190}, {S, 11400, 190}, {J, 11700, 125},
    {S, 11824, 120},
};

// Level 8. Both series of stepping platforms, a fuel can before and after the snowball field, arcs
// over the two humps, a row of three above each elevator, and the road after them.
inline constexpr PropPlacement pass8[] = {
    {S, 1264.4, 225}, {S, 1340, 225},   {S, 1700, 125},   {S, 2100, 225},   {S, 3700, 225},
    {S, 4100, 125},   {S, 4460, 225},   {S, 4540, 225},   {J, 5400, 295},   {S, 6090, 248},
    {S, 6150, 210},   {S, 6210, 248},   {J, 7000, 295},   {S, 7590, 248},   {S, 7650, 210},
    {S, 7710, 248},   {S, 9257.85, 68}, {S, 9309.5, 69},  {S, 9360.9, 70},  {S, 9652.3, 66},
    {S, 9700.6, 67},  {S, 9748.9, 66},  {S, 10051.4, 72}, {S, 10100.2, 73}, {S, 10149.7, 74},
    {S, 10452.8, 67}, {S, 10501.1, 66}, {S, 10549.6, 68}, {S, 10851.9, 88}, {S, 10901.5, 89},
    {S, 10951.2, 90}, {S, 11290, 292},  {S, 11369, 298},
};

// Level 9. Over the turning spoke, the row over the shuttle's gap, a fuel can on the road, the
// eight platform groups (two stars low, a bomb high above them), an arc over the big hump, and the
// end.
inline constexpr PropPlacement pass9[] = {
    {S, 1353.2, 128},  {S, 1446.8, 128},  {S, 3118, 200},    {S, 3291.73, 200}, {S, 3465.46, 200},
    {S, 3639.19, 200}, {S, 3812.93, 200}, {S, 3986.66, 200}, {S, 4160.39, 200}, {S, 4334.12, 200},
    {S, 4507.85, 200}, {J, 5100, 240},    {S, 5845, 230},    {B, 5900, 85},     {S, 5955, 232},
    {S, 6147, 236},    {B, 6203, 79},     {S, 6253, 240},    {S, 6449, 241},    {B, 6500, 88},
    {S, 6555, 235},    {S, 6745, 247},    {B, 6803, 91},     {S, 6853, 228},    {S, 7047, 233},
    {B, 7100, 82},     {S, 7155, 245},    {S, 7349, 227},    {B, 7403, 86},     {S, 7453, 237},
    {S, 7645, 238},    {B, 7700, 80},     {S, 7755, 230},    {S, 7947, 244},    {B, 8003, 90},
    {S, 8053, 242},    {S, 9820, 162},    {S, 9920, 142},    {S, 10020, 162},   {S, 12416, 247},
};

// Level 10. The run-up, up and over the hill, the road, the elevators (stars in the gaps between
// them, a bomb high above the first, third and fifth), arcs over three humps, the crease before the
// run-up road, the run-up road and its ramp.
inline constexpr PropPlacement pass10[] = {
    {S, 826.75, 300}, {S, 1200, 233}, {S, 1350, 183}, {S, 1450, 151},  {S, 1550, 118},
    {S, 1700, 82},    {S, 1850, 118}, {S, 2800, 300}, {S, 2900, 295},  {S, 3000, 300},
    {S, 3700, 250},   {B, 3950, 77},  {S, 4150, 250}, {S, 4550, 250},  {B, 4750, 79},
    {S, 4950, 250},   {S, 5350, 250}, {B, 5550, 81},  {S, 5850, 250},  {J, 6500, 300},
    {S, 7430, 160},   {S, 7500, 144}, {S, 7570, 160}, {S, 8130, 159},  {S, 8200, 144},
    {S, 8270, 159},   {S, 8720, 258}, {S, 8800, 244}, {S, 8880, 258},  {S, 9100, 365},
    {S, 9600, 300},   {S, 9700, 300}, {S, 9800, 300}, {S, 10600, 180}, {S, 10703.85, 125},
};

// Level 11. The steps and the raised road, the descent, a row along the shuttle's swing, the road,
// the first hill with a bomb high past it, the cobble road, the second hill with a bomb low on it,
// the road and its gap, the climb and the plateau, the cluster above the gap after the descent, the
// run-up road, its gap and the last ramp.
inline constexpr PropPlacement pass11[] = {
    {S, 844.5, 250}, {S, 1100, 200},  {S, 1350, 150},  {S, 1550, 150},   {S, 1750, 150},
    {S, 1950, 150},  {S, 2200, 211},  {S, 3100, 225},  {S, 3400, 225},   {S, 3700, 225},
    {S, 4000, 225},  {S, 4300, 225},  {S, 4700, 301},  {S, 4850, 300},   {S, 5400, 156},
    {S, 5500, 120},  {S, 5600, 151},  {B, 6029, 79},   {S, 6300, 270},   {S, 6500, 270},
    {S, 6700, 270},  {S, 7100, 190},  {S, 7200, 150},  {B, 7546.6, 290}, {S, 7300, 190},
    {S, 8200, 300},  {S, 8350, 300},  {S, 8650, 295},  {S, 9000, 226},   {S, 9300, 80},
    {S, 9500, 78},   {S, 9700, 80},   {S, 10233, 103}, {S, 10260, 103},  {S, 10287, 103},
    {S, 10233, 130}, {S, 10287, 130}, {S, 10233, 157}, {S, 10260, 157},  {S, 10287, 157},
    {S, 10700, 300}, {S, 10850, 300}, {S, 11000, 300}, {S, 11350, 280},  {S, 11600, 166},
    {S, 11704, 114},
};

}  // namespace rolvanes::game::propLevels

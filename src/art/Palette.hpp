// The colours of Rolvanes. Every drawing takes its colours from here so the game looks of one
// hand: warm, saturated cartoon colours, each solid shape in a dark ink outline.
#pragma once

namespace rolvanes::art::palette {

constexpr int kInk = 0x1F2630;  // every outline
constexpr double kInkWidth = 2.0;
constexpr int kWhite = 0xFFFFFF;
constexpr int kShadow = 0x000000;

// The tank: olive armour, sand trim, rubber and steel.
constexpr int kArmourLight = 0x9DBB4C;
constexpr int kArmour = 0x6E8B2A;
constexpr int kArmourDark = 0x465C18;
constexpr int kTrim = 0xE0B862;
constexpr int kTrimDark = 0xA8823A;
constexpr int kRubber = 0x2C3136;
constexpr int kRubberLight = 0x4A5158;
constexpr int kSteelLight = 0xD9DEE3;
constexpr int kSteel = 0x9AA3AC;
constexpr int kSteelDark = 0x5E6770;

// Props.
constexpr int kGoldLight = 0xFFF4A3;
constexpr int kGold = 0xFFD23F;
constexpr int kGoldDark = 0xE39B12;
constexpr int kBombLight = 0x6A6A7E;
constexpr int kBomb = 0x33333F;
constexpr int kBombDark = 0x15151C;
constexpr int kFuse = 0xC9A063;
constexpr int kSpark = 0xFF8A1F;
constexpr int kSparkHot = 0xFFE45C;
constexpr int kCanLight = 0xF2705F;
constexpr int kCan = 0xD2342C;
constexpr int kCanDark = 0x8C1C17;

// The interface: deep blue panels, orange main buttons, blue second buttons.
constexpr int kPanelTop = 0x2F5D8C;
constexpr int kPanelBottom = 0x1C3A5E;
constexpr int kPanelEdge = 0x7FB3E6;
constexpr int kButtonTop = 0xFFC24A;
constexpr int kButtonBottom = 0xF07F12;
constexpr int kButtonText = 0x3A1C00;
constexpr int kSecondTop = 0x7CC4F5;
constexpr int kSecondBottom = 0x2F7FC4;
constexpr int kSecondText = 0x0C2440;
constexpr int kTitle = 0xFFE27A;
constexpr int kText = 0xF4F8FC;
constexpr int kTextDim = 0xB9CCE0;
constexpr int kHealth = 0x5FD35B;
constexpr int kHealthDark = 0x2E8F3A;
constexpr int kBarBack = 0x33261F;

// Snow and ice for the decorations.
constexpr int kSnowLight = 0xFFFFFF;
constexpr int kSnow = 0xE4EEF8;
constexpr int kSnowDark = 0xA9BFD6;
constexpr int kIceLight = 0xE6FBFF;
constexpr int kIce = 0x9FE0F2;
constexpr int kIceDark = 0x4FA3C4;
constexpr int kWoodLight = 0xD9A066;
constexpr int kWood = 0xA86F3A;
constexpr int kWoodDark = 0x6B4321;
constexpr int kStoneLight = 0xB7AFA4;
constexpr int kStone = 0x8A8176;
constexpr int kStoneDark = 0x574F47;

}  // namespace rolvanes::art::palette

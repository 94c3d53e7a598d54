/*
 * Builds two clips and registers them in the library: the settings screen, a single frame of 640
 * by 480, and the small button that stands for it elsewhere. The screen is laid down from back to
 * front: backdrop and heading, six option rows on the left, seven rows of bindings on the right,
 * then the message line and two buttons. One counter runs through all of these and numbers the
 * focus rings, so the order of the rows decides the ring names. Values and rings are placed empty,
 * with sample text or hidden, and are reached later by name.
 */
#include "art/SettingsArt.hpp"

#include <string>

#include "art/Paint.hpp"
#include "art/Palette.hpp"
#include "runtime/Library.hpp"

namespace rolvanes::art {
namespace {

using runtime::Graphics;
using runtime::Placement;
using runtime::TextAlign;
namespace pal = palette;

// The index of a label is also the suffix of its row's fields, so reordering this list changes
// which action keyA_0 stands beside.
constexpr const char* kActionLabels[7] = {
    "Drive forwards", "Drive backwards", "Tilt nose-up", "Tilt nose-down", "Hop", "Pause", "Back"};
// Order matters: the first two entries get sliders and the rest get choosers, and each entry pairs
// by index with a name in texts.
constexpr const char* kOptionLabels[6] = {
    "Music volume", "Effects volume",        "Full screen",
    "Picture",      "On-screen control pad", "Pause when the window loses focus"};

// The left column's rows: a label above its control.
constexpr double kLeftX = 40, kControlW = 250, kRowTop = 74, kRowStep = 48;
// The right column: a row per action, three cells.
constexpr double kBindTop = 100, kBindStep = 36, kCellH = 30;
// Cells sit 4 apart (446 + 56 = 502, next at 506), which is just the margin a focus ring adds on
// each side.
constexpr double kCellX[3] = {446, 506, 566};
constexpr double kCellW[3] = {56, 56, 46};
constexpr double kSliderW = 190;

DrawingPtr backdrop() {
    return record([](Graphics& g) {
        noInk(g);
        g.beginFill(0x0A1420, 0.55);
        g.drawRect(0, 0, 640, 480);
        g.endFill();
        g.beginFill(pal::kShadow, 0.35);
        g.drawRoundRect(24, 19, 600, 452, 36, 36);
        g.endFill();
        panel(g, 20, 12, 600, 452, 18, pal::kPanelTop, pal::kPanelBottom, 3);
        g.lineStyle(2, pal::kPanelEdge, 0.6);
        g.drawRoundRect(25, 17, 590, 442, 28, 28);
    });
}

// A sunken box for a value or a key.
DrawingPtr well(double w, double h) {
    return record([=](Graphics& g) {
        g.lineStyle(1.5, pal::kPanelEdge, 0.8);
        g.beginFill(0x0E2238, 0.85);
        g.drawRoundRect(0, 0, w, h, 10, 10);
        g.endFill();
    });
}

DrawingPtr sliderFill(double w, double h) {
    return record([=](Graphics& g) {
        noInk(g);
        // Inset by 2 on every side so the well's rim stays visible: a 190 by 22 slider gets a 186
        // by 18 bar.
        verticalFill(g, 2, h - 4, pal::kButtonTop, pal::kButtonBottom);
        g.drawRoundRect(2, 2, w - 4, h - 4, 8, 8);
        g.endFill();
    });
}

// The position is baked into the drawing, so the placement needs no offset. The music slider at
// (40, 95), 190 by 22, gets a ring from (36, 91), 198 by 30.
Placement ring(const std::string& name, double x, double y, double w, double h) {
    DrawingPtr d = record([=](Graphics& g) {
        g.lineStyle(3, pal::kTitle, 0.95);
        g.drawRoundRect(x - 4, y - 4, w + 8, h + 8, 16, 16);
    });
    return picture(d).named(name).hidden();
}

void registerScreen(runtime::Library& library) {
    runtime::ClipBuilder b("HostSettingsScreen");
    b.frame().draw(backdrop()).place(label("Settings", 30, pal::kTitle, 20, 20, 600, 42));
    // Runs on across both loops and the buttons: 0 to 5 are options, 6 to 12 actions, 13 restore
    // and 14 back.
    int control = 0;
    const char* texts[6] = {"musicTxt",  "effectsTxt", "fullscreenTxt",
                            "aspectTxt", "padTxt",     "focusTxt"};
    for (int i = 0; i < 6; ++i, ++control) {
        // The last row starts at 74 + 5 * 48 = 314, so its control ends at 357, clear of the
        // message at 368.
        double y = kRowTop + i * kRowStep;
        b.place(label(kOptionLabels[i], 14, pal::kText, kLeftX, y, kControlW + 24, 20,
                      TextAlign::Left, false));
        double cy = y + 21;
        if (i < 2) {
            b.place(picture(well(kSliderW, 22)).at(kLeftX, cy));
            b.place(picture(sliderFill(kSliderW, 22))
                        .named(i == 0 ? "musicFill" : "effectsFill")
                        .at(kLeftX, cy));
            b.place(field("100 %", 14, pal::kWhite, kLeftX + kSliderW + 6, cy + 1, 60, 22,
                          TextAlign::Left)
                        .named(texts[i]));
        } else {
            b.place(picture(well(kControlW, 22)).at(kLeftX, cy));
            b.place(label("<", 15, pal::kTextDim, kLeftX + 4, cy, 20, 22));
            b.place(label(">", 15, pal::kTextDim, kLeftX + kControlW - 24, cy, 20, 22));
            b.place(
                field("", 15, pal::kWhite, kLeftX + 24, cy, kControlW - 48, 22).named(texts[i]));
        }
        b.place(
            ring("ring_" + std::to_string(control), kLeftX, cy, i < 2 ? kSliderW : kControlW, 22));
    }
    b.place(label("Keys and gamepad", 17, pal::kTitle, 318, 70, 294, 22));
    for (int a = 0; a < 7; ++a, ++control) {
        double y = kBindTop + a * kBindStep;
        std::string n = std::to_string(a);
        b.place(
            label(kActionLabels[a], 13, pal::kText, 318, y + 6, 126, 20, TextAlign::Left, false));
        const char* names[3] = {"keyA_", "keyB_", "button_"};
        for (int c = 0; c < 3; ++c) {
            b.place(picture(well(kCellW[c], kCellH)).at(kCellX[c], y));
            b.place(
                field("", 12, pal::kWhite, kCellX[c], y + 6, kCellW[c], 18).named(names[c] + n));
            // Action rings carry a second index for the cell, so the first action has ring_6_0 to
            // ring_6_2 and no plain ring_6.
            b.place(ring("ring_" + std::to_string(control) + "_" + std::to_string(c), kCellX[c], y,
                         kCellW[c], kCellH));
        }
    }
    b.place(field("", 13, pal::kTextDim, 36, 368, 568, 36).named("messageTxt"));
    b.place(ring("ring_" + std::to_string(control++), 150, 412, 180, 40));
    b.place(buttonAt("restoreBut", "Restore defaults", 150, 412, 180, 40, ButtonKind::Second, 18));
    b.place(ring("ring_" + std::to_string(control++), 350, 412, 140, 40));
    b.place(buttonAt("backBut", "Back", 350, 412, 140, 40, ButtonKind::Main, 20));
    library.registerClip(b.build());
}

void registerOpenButton(runtime::Library& library) {
    runtime::ClipBuilder b("HostSettingsButton");
    b.frame().place(buttonAt("settingsBut", "Settings", 0, 0, 110, 36, ButtonKind::Second, 17));
    library.registerClip(b.build());
}

}  // namespace

void registerSettingsScreen(runtime::Library& library) {
    registerScreen(library);
    registerOpenButton(library);
}

}  // namespace rolvanes::art

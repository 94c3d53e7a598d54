// The level select: twelve tiles in the colours of their levels' land, a medal and a lock for
// each, and the screen's buttons, on the title backdrop like the start and help screens.
//
// A tile (LevelTile0 … LevelTile11) is 130 × 100 with its origin at its top left. The game fills
// in its `numberTxt`, `scoreTxt` and `timeTxt`, shows its `lock` on a level not yet reached and
// its `rim` on the selected one, and sends its `medal` (MedalClip) to frame 1 (none), 2 (bronze),
// 3 (silver) or 4 (gold). `ghostBut` is frame 1 "Ghost: on", frame 2 "Ghost: off"; `noticeTxt`
// tells of a progress file that could not be saved. WatchBanner's `titleTxt` says what is being
// watched. `pageBut` switches to the Custom page.
//
// CustomLevelsInterface is the Custom page: twelve CustomTile (tile0 … tile11) in the same grid,
// each with its `face` (frames 1–12 the themes' land, 13 the grey of a file that did not load),
// `titleTxt`, `medal`, `scoreTxt`, `timeTxt`, a `warning` sign and the two lines of `errorTxt` and
// `errorTxt2` for a bad file, and
// its `rim`; `noticeTxt`, `backBut` and `pageBut` (back to the twelve).
#include "art/ArtParts.hpp"
#include "art/Paint.hpp"
#include "art/Palette.hpp"
#include "art/TitleArt.hpp"
#include "runtime/Library.hpp"

namespace rolvanes::art {
namespace {

using runtime::Graphics;
using runtime::Placement;
using runtime::TextAlign;
namespace pal = palette;

constexpr double kTileW = 130, kTileH = 100;

// The top of each level's earth, as its scenery paints it.
constexpr int kLand[12] = {0x8A6A3E, 0x86673A, 0x9A5E30, 0xB9CEE3, 0xBFD2E6, 0xB0603E,
                           0xD9A85E, 0x6A4A2C, 0xA9C6E6, 0x5E5478, 0x3E4560, 0x4A3434};

std::shared_ptr<const runtime::ClipDef> medalClip() {
    struct Metal {
        int light, dark;
    };
    const Metal metals[] = {{0xF3C79A, 0x9A5A2A}, {0xF4F6FA, 0x8E98A6}, {pal::kGold, 0xB07A10}};
    runtime::ClipBuilder b("MedalClip");
    b.frame();  // none
    for (const Metal& m : metals) {
        b.frame().draw(record([m](Graphics& g) {
            // The ribbon, then the disc with a star struck into it.
            ink(g, 1.5);
            g.beginFill(0xC8303A, 1.0);
            polygon(g, {{8, 0}, {16, 0}, {20, 12}, {12, 16}});
            g.endFill();
            g.beginFill(0x2E5FA8, 1.0);
            polygon(g, {{20, 0}, {28, 0}, {24, 16}, {16, 12}});
            g.endFill();
            ball(g, 18, 22, 12, m.light, m.dark, 2);
            noInk(g);
            g.beginFill(m.dark, 0.8);
            polygon(g, starPoints(18, 22, 7, 3, 5));
            g.endFill();
            gleam(g, 14, 17, 5, 3, 0.5);
        }));
    }
    return b.build();
}

// A tile in a land's colour, with a well for the two figures, so they read on light and dark
// land alike.
DrawingPtr tileFace(int land) {
    return record([land](Graphics& g) {
        noInk(g);
        g.beginFill(pal::kShadow, 0.35);
        g.drawRoundRect(3, 5, kTileW, kTileH, 22, 22);
        g.endFill();
        panel(g, 0, 0, kTileW, kTileH, 11, lighten(land, 0.25), darken(land, 0.2), 2.5);
        g.beginFill(0x0E2238, 0.6);
        g.drawRoundRect(6, 48, kTileW - 12, 46, 12, 12);
        g.endFill();
    });
}

void registerTile(runtime::Library& library, int level) {
    DrawingPtr face = tileFace(kLand[level]);
    DrawingPtr lock = record([](Graphics& g) {
        noInk(g);
        g.beginFill(0x0A1420, 0.6);
        g.drawRoundRect(0, 0, kTileW, kTileH, 22, 22);
        g.endFill();
        // A padlock: the shackle, then the body.
        g.lineStyle(5, pal::kInk, 1.0);
        g.drawRoundRect(53, 30, 24, 30, 22, 22);
        g.lineStyle(3, pal::kSteelLight, 1.0);
        g.drawRoundRect(53, 30, 24, 30, 22, 22);
        ink(g, 2);
        verticalFill(g, 46, 30, pal::kGoldLight, pal::kGoldDark);
        g.drawRoundRect(45, 46, 40, 30, 8, 8);
        g.endFill();
        noInk(g);
        g.beginFill(pal::kInk, 1.0);
        g.drawCircle(65, 58, 4);
        g.drawRect(63.5, 58, 3, 9);
        g.endFill();
    });
    DrawingPtr rim = record([](Graphics& g) {
        g.lineStyle(4, pal::kTitle, 1.0);
        g.drawRoundRect(-4, -4, kTileW + 8, kTileH + 8, 28, 28);
    });
    runtime::ClipBuilder b("LevelTile" + std::to_string(level));
    b.frame()
        .draw(face)
        .place(field(std::to_string(level), 30, pal::kText, 8, 4, 60, 40, TextAlign::Left)
                   .named("numberTxt"))
        .place(Placement::symbol("MedalClip").named("medal").at(88, 6))
        .place(
            field("", 15, pal::kTitle, 12, 52, kTileW - 24, 20, TextAlign::Left).named("scoreTxt"))
        .place(field("", 15, pal::kText, 12, 72, kTileW - 24, 20, TextAlign::Left).named("timeTxt"))
        .place(picture(lock).named("lock"))
        .place(picture(rim).named("rim"));
    library.registerClip(b.build());
}

std::shared_ptr<const runtime::ClipDef> ghostButton() {
    runtime::ClipBuilder b("");
    b.frame().place(Placement::clip(button("Ghost: on", 150, 40, ButtonKind::Second, 17)));
    b.frame().place(Placement::clip(button("Ghost: off", 150, 40, ButtonKind::Second, 17)));
    return b.build();
}

// The strip across the top of the stage while a best pass is watched, in the status bar's place.
void registerWatchBanner(runtime::Library& library) {
    DrawingPtr strip = record([](Graphics& g) {
        noInk(g);
        g.beginFill(pal::kShadow, 0.3);
        g.drawRoundRect(124, 10, 400, 36, 18, 18);
        g.endFill();
        panel(g, 120, 6, 400, 36, 14, pal::kPanelTop, pal::kPanelBottom, 2);
    });
    runtime::ClipBuilder b("WatchBanner");
    b.frame().draw(strip).place(field("", 16, pal::kText, 120, 13, 400, 22).named("titleTxt"));
    library.registerClip(b.build());
}

void registerCustomTile(runtime::Library& library) {
    runtime::ClipBuilder faces("");
    for (int land : kLand) faces.frame().draw(tileFace(land));
    faces.frame().draw(tileFace(0x6E7278));
    DrawingPtr warning = record([](Graphics& g) {
        // A warning triangle with its exclamation mark, in the top right corner.
        ink(g, 2);
        g.beginFill(pal::kGoldLight, 1.0);
        polygon(g, {{110, 6}, {126, 34}, {94, 34}});
        g.endFill();
        noInk(g);
        g.beginFill(pal::kInk, 1.0);
        g.drawRect(108.5, 14, 3, 11);
        g.drawCircle(110, 29, 1.8);
        g.endFill();
    });
    DrawingPtr rim = record([](Graphics& g) {
        g.lineStyle(4, pal::kTitle, 1.0);
        g.drawRoundRect(-4, -4, kTileW + 8, kTileH + 8, 28, 28);
    });
    runtime::ClipBuilder b("CustomTile");
    b.frame()
        .place(stoppedClip(faces.build()).named("face"))
        .place(field("", 14, pal::kText, 9, 12, kTileW - 16, 22, TextAlign::Left).named("titleTxt"))
        .place(Placement::symbol("MedalClip").named("medal").at(88, 52))
        .place(
            field("", 13, pal::kTitle, 12, 53, kTileW - 24, 20, TextAlign::Left).named("scoreTxt"))
        .place(field("", 13, pal::kText, 12, 72, kTileW - 24, 20, TextAlign::Left).named("timeTxt"))
        .place(field("", 11, 0xFFD0C0, 10, 53, kTileW - 20, 18, TextAlign::Left, false)
                   .named("errorTxt"))
        .place(field("", 11, 0xFFD0C0, 10, 71, kTileW - 20, 18, TextAlign::Left, false)
                   .named("errorTxt2"))
        .place(picture(warning).named("warning"))
        .place(picture(rim).named("rim"));
    library.registerClip(b.build());
}

void registerCustomPage(runtime::Library& library) {
    registerCustomTile(library);
    DrawingPtr back = record([](Graphics& g) { drawTitleBackdrop(g); });
    runtime::ClipBuilder b("CustomLevelsInterface");
    b.frame().draw(back).place(heading("Custom levels", 30, pal::kTitle, 120, 14, 400));
    for (int i = 0; i < 12; ++i) {
        const double x = 39 + (i % 4) * (kTileW + 14);
        const double y = 66 + (i / 4) * (kTileH + 16);
        b.place(Placement::symbol("CustomTile").named("tile" + std::to_string(i)).at(x, y));
    }
    b.place(field("", 13, 0xFFB0A0, 39, 399, 562, 18).named("noticeTxt"));
    b.place(buttonAt("backBut", "Back", 39, 420, 130, 42, ButtonKind::Second, 18))
        .place(buttonAt("pageBut", "Levels", 471, 420, 130, 42, ButtonKind::Second, 18));
    library.registerClip(b.build());
}

}  // namespace

void registerLevelSelect(runtime::Library& library) {
    registerWatchBanner(library);
    library.registerClip(medalClip());
    for (int level = 0; level < 12; ++level) registerTile(library, level);

    DrawingPtr back = record([](Graphics& g) { drawTitleBackdrop(g); });
    runtime::ClipBuilder b("LevelSelectInterface");
    b.frame().draw(back).place(heading("Levels", 30, pal::kTitle, 120, 14, 400));
    for (int level = 0; level < 12; ++level) {
        const double x = 39 + (level % 4) * (kTileW + 14);
        const double y = 66 + (level / 4) * (kTileH + 16);
        b.place(Placement::symbol("LevelTile" + std::to_string(level))
                    .named("tile" + std::to_string(level))
                    .at(x, y));
    }
    // What went wrong with the progress file, if anything ("Could not save the progress: …").
    b.place(field("", 13, 0xFFB0A0, 39, 399, 562, 18).named("noticeTxt"));
    b.place(buttonAt("backBut", "Back", 39, 420, 130, 42, ButtonKind::Second, 18))
        .place(buttonAt("watchBut", "Watch best", 245, 420, 150, 42, ButtonKind::Main, 18))
        .place(stoppedClip(ghostButton()).named("ghostBut").at(451, 421))
        .place(buttonAt("pageBut", "Custom", 39, 16, 100, 34, ButtonKind::Second, 16));
    library.registerClip(b.build());
    registerCustomPage(library);
}

}  // namespace rolvanes::art

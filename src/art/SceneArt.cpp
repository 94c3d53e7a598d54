// The scene clip with its three layers, and the loading screen shown while the game starts.
#include "art/ArtParts.hpp"
#include "art/Paint.hpp"
#include "art/Palette.hpp"
#include "art/TitleArt.hpp"
#include "runtime/Library.hpp"
#include "runtime/Sprite.hpp"

namespace rolvanes::art {
namespace {

using runtime::Graphics;
using runtime::Placement;
namespace pal = palette;

Placement layer(const char* name) {
    return Placement::custom([] { return std::make_shared<runtime::Sprite>(); }).named(name);
}

void registerGameScene(runtime::Library& library) {
    // Scenery at the bottom, the tank over it, the props (and the snowballs and cobbles that
    // ride in their layer) on top, so a pickup's burst shows in front of the tank.
    runtime::ClipBuilder b("GameScene");
    b.frame()
        .place(layer("sceneryContainer"))
        .place(layer("tankContainer"))
        .place(layer("propertyContainer"));
    library.registerClip(b.build());
}

constexpr double kBarX = 170, kBarY = 330, kBarW = 300, kBarH = 22;

void registerLoading(runtime::Library& library) {
    DrawingPtr back = record([](Graphics& g) {
        drawTitleBackdrop(g);
        // The bar's trough.
        ink(g, 2.5);
        g.beginFill(pal::kBarBack, 0.9);
        g.drawRoundRect(kBarX - 4, kBarY - 4, kBarW + 8, kBarH + 8, 16, 16);
        g.endFill();
    });
    DrawingPtr bar = record([](Graphics& g) {
        // Drawn from its own origin rightwards at full length: the game scales it in x.
        noInk(g);
        verticalFill(g, 0, kBarH, lighten(pal::kHealth, 0.35), pal::kHealthDark);
        g.drawRoundRect(0, 0, kBarW, kBarH, 12, 12);
        g.endFill();
        g.beginFill(pal::kWhite, 0.35);
        g.drawRoundRect(4, 3, kBarW - 8, kBarH * 0.35, 6, 6);
        g.endFill();
    });
    // Empty, as the "0%" under it says, until the game has measured what is loaded.
    Placement empty = Placement::shape(bar).named("loadingBar").at(kBarX, kBarY);
    empty.scaleX = 0;
    runtime::ClipBuilder b("Loading");
    b.frame()
        .draw(back)
        .place(titlePlacement(320, 150))
        .place(empty)
        .place(label("Loading", 18, pal::kPanelBottom, 170, 296, 300, 26))
        .place(field("0%", 16, pal::kPanelBottom, 170, 364, 300, 24).named("percentTxt"));
    library.registerClip(b.build());
}

}  // namespace

void registerScene(runtime::Library& library) {
    registerGameScene(library);
    registerLoading(library);
}

}  // namespace rolvanes::art

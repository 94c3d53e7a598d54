// The branding clips: the maker's logo, the links to the maker's and a portal's sites, the Yes and
// No of "Did you like it?", and the more-games button. The game gives each its own click; the art
// only has to make each one solid to the pointer over its whole picture.
#include "art/ArtParts.hpp"
#include "art/Paint.hpp"
#include "art/Palette.hpp"
#include "runtime/Library.hpp"

namespace rolvanes::art {
namespace {

using runtime::Graphics;
namespace pal = palette;

void registerLogo(runtime::Library& library) {
    // A badge: a gear-toothed disc with a star, and the maker's name beside it.
    DrawingPtr badge = record([](Graphics& g) {
        noInk(g);
        g.beginFill(pal::kInk, 0.35);
        g.drawRoundRect(2, 4, 168, 50, 26, 26);
        g.endFill();
        panel(g, 0, 0, 168, 50, 25, 0x3D4A5C, 0x1A2230, 2.5);
        ink(g, 2);
        roundFill(g, 25, 25, 22, pal::kButtonTop, pal::kButtonBottom);
        polygon(g, starPoints(25, 25, 22, 17, 12));
        g.endFill();
        ball(g, 25, 25, 14, 0x4A5A70, 0x1F2838, 2);
        noInk(g);
        g.beginFill(pal::kGold, 1.0);
        polygon(g, starPoints(25, 26, 10, 4.2, 5));
        g.endFill();
    });
    runtime::ClipBuilder b("LogoClip");
    b.frame()
        .draw(badge)
        .place(label("VARODUZURUDO", 12, pal::kTitle, 50, 7, 116, 20))
        .place(
            label("GAMES", 11, pal::kTextDim, 50, 26, 114, 16, runtime::TextAlign::Center, false));
    library.registerClip(b.build());
}

// A small text link on a translucent pill, so it can be clicked anywhere on it.
void registerLink(runtime::Library& library, const char* symbol, const char* text, double w) {
    DrawingPtr pill = record([w](Graphics& g) {
        noInk(g);
        g.beginFill(pal::kPanelBottom, 0.7);
        g.drawRoundRect(0, 0, w, 24, 24, 24);
        g.endFill();
        g.lineStyle(1.5, pal::kPanelEdge, 0.9);
        g.drawRoundRect(0.75, 0.75, w - 1.5, 22.5, 22, 22);
    });
    runtime::ClipBuilder b(symbol);
    b.frame().draw(pill).place(label(text, 12, pal::kText, 0, 4, w, 17));
    library.registerClip(b.build());
}

}  // namespace

void registerBranding(runtime::Library& library) {
    registerLogo(library);
    registerLink(library, "MakerLinkClip", "More from the maker \u203A", 180);
    registerLink(library, "PortalLinkClip", "Play more games online \u203A", 200);
    library.registerClip(button("Yes", 80, 34, ButtonKind::Yes, 16, "LikeYesClip"));
    library.registerClip(button("No", 80, 34, ButtonKind::No, 16, "LikeNoClip"));
    library.registerClip(button("More games", 140, 36, ButtonKind::Second, 15, "MoreGamesClip"));
}

}  // namespace rolvanes::art

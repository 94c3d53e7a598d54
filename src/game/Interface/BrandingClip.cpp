/*
 * Gives the branding clips their shared click handling and ties their classes to library symbols.
 * The constructor only plants a script on frame 1; when that runs, the clip becomes a button and
 * listens for clicks, which reach the subclass through onClick. Binding has to precede the
 * creation of the screens, since the library picks the class when it builds a clip.
 */
#include "game/Interface/BrandingClip.hpp"

#include <exception>

#include "game/Interface/ScreenChildren.hpp"
#include "game/LikeNoClip.hpp"
#include "game/LikeYesClip.hpp"
#include "game/LogoClip.hpp"
#include "game/MakerLinkClip.hpp"
#include "game/MoreGamesClip.hpp"
#include "game/PortalLinkClip.hpp"
#include "runtime/Context.hpp"
#include "runtime/Event.hpp"
#include "runtime/Library.hpp"
#include "runtime/Trace.hpp"

namespace rolvanes::game {

BrandingClip::BrandingClip(std::shared_ptr<const runtime::ClipDef> def)
    : MovieClip(std::move(def)) {
    addFrameScript(1, [this] { firstFrame(); });
}

BrandingClip::~BrandingClip() = default;

void BrandingClip::firstFrame() {
    makeButton(*this);
    addEventListener(runtime::MouseEvent::CLICK, this, &BrandingClip::clickHandle);
}

void BrandingClip::clickHandle() {
    onClick();
}

void BrandingClip::openPage(const std::string& address, bool newWindow) {
    try {
        // Failing to open a page must not disturb play, so standard exceptions end here as a trace
        // line with the address.
        runtime::navigateToURL(address, newWindow);
    } catch (const std::exception&) {
        runtime::trace("link", address);
    }
}

namespace {
template <class Clip>
void bind(runtime::Library& library, const char* symbol) {
    // The factory runs once for a clip being built, and the definition is moved on into its
    // constructor.
    library.bindClass(symbol, [](std::shared_ptr<const runtime::ClipDef> def) {
        return std::make_shared<Clip>(std::move(def));
    });
}
}  // namespace

void BindBrandingClips(runtime::Library& library) {
    bind<LogoClip>(library, "LogoClip");
    bind<MakerLinkClip>(library, "MakerLinkClip");
    bind<LikeNoClip>(library, "LikeNoClip");
    bind<LikeYesClip>(library, "LikeYesClip");
    bind<MoreGamesClip>(library, "MoreGamesClip");
    bind<PortalLinkClip>(library, "PortalLinkClip");
}

}  // namespace rolvanes::game

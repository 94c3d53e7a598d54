// The base of the branding clips (logo, maker links, the Yes/No pair, more games, the portal
// link): small editor-drawn clips placed inside the screens, each with a click behaviour of its
// own that changes nothing in the game. When its first frame is shown the clip switches on the
// hand cursor and starts listening to clicks on itself.
//
// The art draws the clips and nests them in the screens by symbol name; BindBrandingClips makes
// the library build every instance of those symbols as the game's class, also the nested ones.
#pragma once

#include <memory>
#include <string>

#include "runtime/MovieClip.hpp"

namespace runtime {
class Library;
}

namespace rolvanes::game {

class BrandingClip : public runtime::MovieClip {
  public:
    explicit BrandingClip(std::shared_ptr<const runtime::ClipDef> def);
    ~BrandingClip() override;

    // What a click does.
    virtual void onClick() = 0;

  protected:
    // Hands the address to the host's URL opener, which shows it outside the game; a host that
    // cannot open it leaves only a debug line.
    static void openPage(const std::string& address, bool newWindow);

  private:
    void firstFrame();
    void clickHandle();
};

// Binds LogoClip, MakerLinkClip, LikeNoClip, LikeYesClip, MoreGamesClip and PortalLinkClip to
// their symbols in `library`. Binding again replaces the earlier binding, so it is safe per run.
void BindBrandingClips(runtime::Library& library);

}  // namespace rolvanes::game

/*
 * A click hands the portal's address to openPage, with true as its flag.
 */
#include "game/PortalLinkClip.hpp"

#include "game/Interface/BrandingLinks.hpp"

namespace rolvanes::game {

void PortalLinkClip::onClick() {
    openPage(BrandingLinks::PortalAddress(), true);
}

}  // namespace rolvanes::game

/*
 * A click hands the maker's address to openPage, with false as its flag.
 */
#include "game/MakerLinkClip.hpp"

#include "game/Interface/BrandingLinks.hpp"

namespace rolvanes::game {

void MakerLinkClip::onClick() {
    openPage(BrandingLinks::MakerLinkAddress(), false);
}

}  // namespace rolvanes::game

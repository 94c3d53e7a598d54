/*
 * Answers a click by opening the page address that BrandingLinks supplies.
 */
#include "game/LikeNoClip.hpp"

#include "game/Interface/BrandingLinks.hpp"

namespace rolvanes::game {

void LikeNoClip::onClick() {
    openPage(BrandingLinks::LikeNoAddress(), true);
}

}  // namespace rolvanes::game

/*
 * Answers a click by opening the logo address from BrandingLinks.
 */
#include "game/LogoClip.hpp"

#include "game/Interface/BrandingLinks.hpp"

namespace rolvanes::game {

void LogoClip::onClick() {
    openPage(BrandingLinks::LogoAddress(), true);
}

}  // namespace rolvanes::game

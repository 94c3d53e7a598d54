// The maker's logo: opens the maker's web site in a new window, tagged as a visit from this game
// and from the portal it is published on.
#pragma once

#include "game/Interface/BrandingClip.hpp"

namespace rolvanes::game {

class LogoClip final : public BrandingClip {
  public:
    using BrandingClip::BrandingClip;
    void onClick() override;
};

}  // namespace rolvanes::game

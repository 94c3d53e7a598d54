// The link to the game portal's web site, root page, in a new window.
#pragma once

#include "game/Interface/BrandingClip.hpp"

namespace rolvanes::game {

class PortalLinkClip final : public BrandingClip {
  public:
    using BrandingClip::BrandingClip;
    void onClick() override;
};

}  // namespace rolvanes::game

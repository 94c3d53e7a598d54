// The in-game link to the maker's web site. It names no target window, so the host opens it where
// it opens pages by default.
#pragma once

#include "game/Interface/BrandingClip.hpp"

namespace rolvanes::game {

class MakerLinkClip final : public BrandingClip {
  public:
    using BrandingClip::BrandingClip;
    void onClick() override;
};

}  // namespace rolvanes::game

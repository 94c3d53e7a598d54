// The more-games button: asks the host, through the bridge, for its more-games page. Without the
// host it leaves a debug line and nothing else happens.
#pragma once

#include "game/Interface/BrandingClip.hpp"

namespace rolvanes::game {

class MoreGamesClip final : public BrandingClip {
  public:
    using BrandingClip::BrandingClip;
    void onClick() override;
};

}  // namespace rolvanes::game

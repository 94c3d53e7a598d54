// The Yes answer to "did you like it?": only noted in the debug log.
#pragma once

#include "game/Interface/BrandingClip.hpp"

namespace rolvanes::game {

class LikeYesClip final : public BrandingClip {
  public:
    using BrandingClip::BrandingClip;
    void onClick() override;
};

}  // namespace rolvanes::game

// The No answer to "did you like it?": opens the maker's web site in a new window with the answer
// in its query.
#pragma once

#include "game/Interface/BrandingClip.hpp"

namespace rolvanes::game {

class LikeNoClip final : public BrandingClip {
  public:
    using BrandingClip::BrandingClip;
    void onClick() override;
};

}  // namespace rolvanes::game

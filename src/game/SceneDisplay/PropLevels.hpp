// The twelve placement lists as data. The placements themselves wait for the levels' ground
// tables: each list must follow its level's solid ground, so none is written before that ground
// exists. Until then every level is without props.
#pragma once

#include <span>

#include "game/SceneDisplay/PropCatalogue.hpp"

namespace rolvanes::game::propLevels {

inline constexpr std::span<const PropPlacement> pass0{}, pass1{}, pass2{}, pass3{}, pass4{},
    pass5{}, pass6{}, pass7{}, pass8{}, pass9{}, pass10{}, pass11{};

}  // namespace rolvanes::game::propLevels

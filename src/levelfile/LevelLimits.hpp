// The format's limits (docs/level-format.md states them): what keeps the physics stable, the
// scenery drawable and a level's memory small, whatever a file says.
#pragma once

#include <cstddef>

#include "levelfile/LevelReader.hpp"

namespace rolvanes::levelfile::limits {

inline constexpr std::size_t maxEntries = 2000;
inline constexpr std::size_t maxProps = 1000;
inline constexpr std::size_t maxTitle = 80;
// Where anything may stand: a little either side of the 12800-wide scene, and from well above
// the stage to just under the fall line.
inline constexpr detail::Range x{-1000, 13600};
inline constexpr detail::Range y{-2000, 1000};
inline constexpr detail::Range surfaceRadius{0, 500, true};
inline constexpr detail::Range particleRadius{0, 200, true};
inline constexpr detail::Range terrainRadius{0, 100, true};
inline constexpr detail::Range platformRadius{0, 100, true};
inline constexpr detail::Range mass{0, 1000};
inline constexpr detail::Range displacement{-500, 500};
inline constexpr detail::Range friction{0, 10};
inline constexpr detail::Range platformSpeed{0, 50, true};
inline constexpr detail::Range gyralSpeed{0, 45, true};
inline constexpr detail::Range angle{-360, 360};
inline constexpr detail::Range turnRadius{0, 2000, true};
inline constexpr detail::Range stiffness{0, 2, true};
inline constexpr detail::Range endLine{0, 13600, true};
inline constexpr detail::Range groundEnd{640, 13600};
inline constexpr int maxSeconds = 120;

}  // namespace rolvanes::levelfile::limits

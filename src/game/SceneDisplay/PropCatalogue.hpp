// The placement lists of the twelve levels: where each level's stars, fuel cans and bombs lie,
// in scene units (the prop clip's origin; fractions allowed). The lists follow each level's
// ground: stars mostly in threes along arcs over humps and in rows over gaps, platforms and
// elevators, every one where the tank's body can reach it on a line a player can drive or jump,
// none inside solid ground.
//
// The order of a list decides only the stacking of props on display.
#pragma once

#include <span>

namespace rolvanes::game {

class PropSystem;

enum class PropKind { Star, Bomb, Jerrican };

struct PropPlacement {
    PropKind kind;
    double x;
    double y;
};

// The list of `level`; empty for a number outside 0 to 11.
std::span<const PropPlacement> PropPlacements(int level);

// Each appends its level's props to the prop system, in list order.
void pass0Props(PropSystem& system);
void pass1Props(PropSystem& system);
void pass2Props(PropSystem& system);
void pass3Props(PropSystem& system);
void pass4Props(PropSystem& system);
void pass5Props(PropSystem& system);
void pass6Props(PropSystem& system);
void pass7Props(PropSystem& system);
void pass8Props(PropSystem& system);
void pass9Props(PropSystem& system);
void pass10Props(PropSystem& system);
void pass11Props(PropSystem& system);

}  // namespace rolvanes::game

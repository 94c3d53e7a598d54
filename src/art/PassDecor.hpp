// The things that stand along a level's ground in its scenery (see PassDecor.cpp).
#pragma once

#include <vector>

#include "art/Paint.hpp"
#include "game/SceneModel/LevelData.hpp"

namespace rolvanes::art {

struct DecorItem {
    enum What { Start, Finish, Flora } what;
    double x, y;  // scene units: where it stands on the ground
    int kind;     // which plant or stone, for Flora
};

// What stands where in a level; `pieceEdges` are the scene x of the scenery pieces' edges, from
// 0 to the end, so that nothing is placed across one.
std::vector<DecorItem> decorFor(int level, const game::LevelData& data,
                                const std::vector<double>& pieceEdges);

// Draws one item into a piece whose left edge is at scene x `x0` and whose origin is at scene y
// `bottom`.
void paintDecor(runtime::Graphics& g, const DecorItem& item, double x0, double bottom);

}  // namespace rolvanes::art

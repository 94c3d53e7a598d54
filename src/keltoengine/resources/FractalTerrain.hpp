#pragma once

// Bumpy ground from a straight line: the line from start to end is cut in two again and again,
// each midpoint pushed sideways by a random amount that shrinks by `roughness` at every level,
// and one surface is built per resulting piece.
//
// Shape: every midpoint moves along the one unit normal (never the direction of its own piece)
// by r * d - 2 * d, r uniform in [0, 1) and d the level's displacement, so all offsets lie on one
// side: in [-2d, -d) for a positive d. With the default normal of a line drawn left to right
// (pointing down the stage) a positive displacement raises the ground, a negative one sinks it.
// Random numbers are drawn depth first: a piece's midpoint, then its whole left half, then its
// right half, so one seed always gives one shape.
//
// Points: 2^(levels + 1) + 1 (three for levels <= 0). The first and last are the very start and
// end vectors passed in; neighbouring surfaces share their joint vector, so the narrow phase
// never tests them against each other.
//
// The terrain is not added anywhere by its constructor: the caller adds it (addObject).

#include <memory>
#include <vector>

#include "keltoengine/core/KeltoObject.hpp"

namespace keltoengine {

class RandomSource;

class FractalTerrain : public KeltoObject {
  public:
    // The polyline from start to end, in order.
    std::vector<std::shared_ptr<MyVector>> surfacePoints;

    // roughness <= 0 counts as 1 (every level uses the full displacement). `normal`, when given,
    // is scaled to unit length in place; when null the line's own normal is used. A zero normal
    // (start on end with none given) displaces nothing rather than producing not-a-number.
    // `isStatic` makes the terrain static before its surfaces are added, so they are static too
    // and stay sorted for the broad phase. `random` defaults to RandomSource::defaultSource().
    FractalTerrain(std::shared_ptr<MyVector> start, std::shared_ptr<MyVector> end,
                   double displacement, double roughness = 2, int levels = 5, double thickness = 0,
                   std::shared_ptr<MyVector> normal = nullptr, bool isStatic = true,
                   RandomSource* random = nullptr);

  private:
    struct Subdivision {
        const MyVector& normal;
        double roughness;
        int levels;
        RandomSource& random;
    };
    // Appends the points of the piece a-b after a (a itself is already in the list).
    void subdivide(const Subdivision& s, const std::shared_ptr<MyVector>& a,
                   const std::shared_ptr<MyVector>& b, int depth, double displacement);
};

}  // namespace keltoengine

// The solid ground of a level as convex polygons, for drawing it exactly where it is solid.
//
// Each static surface is a capsule (its segment thickened by its radius) and each fixed disc a
// circle; both become convex polygons fine enough (a few degrees per side) that the drawn edge
// stays within a fraction of a pixel of the true one. Ground that has nothing solid beneath it
// gets earth down to the bottom of the stage; a platform hanging over other ground does not.
//
// Units are scene units (x right, y down), as in the level tables.
#pragma once

#include <vector>

#include "art/Paint.hpp"
#include "game/SceneModel/LevelData.hpp"

namespace rolvanes::art::ground {

using Polygon = std::vector<P>;  // convex, counter-clockwise on the screen (y down)

// Below this the stage shows nothing, so earth stops here.
constexpr double kFloor = 490;

// Fillet: one triangle of the fan that rounds the notch where a band's end meets a hump; its
// `a` is the centre of the joint's round and `radius` its radius.
enum class Part { Earth, Band, Disc, Fillet };

struct Shape {
    Part part;
    game::GroundMaterial material;
    Polygon outline;
    // For bands: the segment and radius (patterns run along it). For discs: centre and radius.
    P a{}, b{};
    double radius = 0;
    // Bands: whether earth fills the ground beneath (false for platforms and walls), and then
    // the slice of the band above the earth, where its material shows.
    bool onEarth = false;
    Polygon slice = {};
    // Bands: an upright wall whose foot stands in other ground (the riser of a step, the side of
    // a pit): the ground drawn after it hides the foot, so only the face above it shows.
    bool standing = false;
    // Bands: an end rests on a hump's round, so the band's body must hide the rim it covers.
    bool onDisc = false;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    std::vector<double> edgeLength = {};  // of each side of the outline, for the inside test
};

// Every drawn shape of the level, earth first, then discs, then bands, then fillets.
std::vector<Shape> levelShapes(const game::LevelData& level);

// The top of the solid ground at x: the least y of any capsule or disc there, or kFloor when
// there is none (a gap). For the tests and for the terrain's crust.
double solidTop(const game::LevelData& level, double x);

// The part of a convex polygon on the `normal` side of the line through `at` + normal × `offset`
// (the normal a unit vector).
Polygon clipAbove(const Polygon& in, P at, P normal, double offset);

// Clips a convex polygon to the vertical slab x0 <= x <= x1.
Polygon clipToSlab(const Polygon& poly, double x0, double x1);

// Whether p is inside the convex polygon by more than `margin`.
bool insideBy(const Shape& s, P p, double margin);

}  // namespace rolvanes::art::ground

// A display list flattened into the pictures a compositor places: what each picture is, the
// pixels to rasterise it at, and where those pixels go on the screen.
//
// Every transform down the tree is split into a turn (with the translation) and the rest, an
// upper-triangular linear part that stays the same however the picture turns. The rest is what a
// raster is made at, so a turning tank part is rasterised once and only turned on the screen. The
// split is made in stage units, before the window's stretch (a stage stretched unevenly would
// otherwise change a turning picture's rest with every degree); a turned picture is rasterised
// at the stretch's larger scale and placed by a general transform, an upright one at exactly
// the scale it is shown.
// Its scale is rounded to steps of at most 1.6 % (the picture is stretched by the leftover, too
// little to see), so a stage that zooms a little does not rasterise anew each frame.
//
// A picture larger than a tile is cut into tiles, and only those on the screen are listed: the
// ground of a whole level is never rasterised at once.
//
// A faded picture is rasterised at its alpha, as cairo paints it: a picture fading in or out is
// rasterised each frame of its fade, and one that stays faded only once.
//
// A container faded as one picture (`alphaAsOne`) is listed as one sprite for its whole subtree,
// rasterised whole and then faded, as the renderer draws it, so its parts do not show through
// one another. Its content is a hash of the whole subtree: when any part moves, the one raster
// is made again (its box snapped to a coarse grid, so its texture is mostly refilled in place).
#pragma once

#include <cstdint>
#include <vector>

#include "render/Viewport.hpp"
#include "runtime/Geometry.hpp"

namespace runtime {
class Drawing;
class DisplayObject;
class Stage;
class TextField;
}  // namespace runtime

namespace rolvanes::render {

// How a raster is made: the linear part [a c; 0 d] (device pixels per local unit), and which
// pixels of it, [x0, x0 + w) × [y0, y0 + h) in that space.
struct RasterSpec {
    double a = 1, c = 0, d = 1;
    int x0 = 0, y0 = 0, w = 0, h = 0;
    bool operator==(const RasterSpec&) const = default;
};

struct Sprite {
    const void* owner = nullptr;                // the display object
    const runtime::Drawing* drawing = nullptr;  // one of these two is set
    const runtime::TextField* field = nullptr;
    const runtime::DisplayObject* group = nullptr;  // or a subtree faded as one picture
    std::uint64_t content = 0;  // a hash of what is drawn (commands, or text and format)
    int tile = 0;               // which tile of the picture
    RasterSpec raster;
    // On the screen: the raster's pixel (i, j) lands at place.apply(x0 + i, y0 + j). Upright
    // pictures have a diagonal place (the leftover of the rounded scale), turned ones a turn and
    // the stage's stretch.
    runtime::Matrix place;
    // The alpha the pixels are painted with, in 255ths: each fill at it, as the renderer paints
    // a faded picture (fills inside it showing through one another), so no further fading on
    // the screen.
    int alpha = 255;
};

// The linear part of `m` as turn · [a c; 0 d] (a > 0), the turn in degrees.
struct TurnSplit {
    double angleDeg = 0, a = 1, c = 0, d = 1;
};
TurnSplit splitTurn(const runtime::Matrix& m);

// The scale rounded to its step (sign kept; 0 stays 0).
double roundedScale(double s);

// What an object and its visible children draw, in its own space (hidden children, which may
// stand anywhere, left out).
runtime::Rectangle visibleBox(const runtime::DisplayObject& object);
// A hash of everything a subtree draws below its own transform: each part's drawing or text,
// transform, alpha and visibility.
std::uint64_t treeHash(const runtime::DisplayObject& object);

class Composition {
  public:
    // Tiles are at most this many raster pixels a side.
    static constexpr int kTile = 1024;

    // Lists the stage's pictures, placed by `viewport` on a `width` × `height` screen.
    void compose(const runtime::Stage& stage, const Viewport& viewport, int width, int height);
    // Lists a tree placed as if it were a child of the stage (see Renderer::renderOver).
    void composeTree(const runtime::DisplayObject& root, const Viewport& viewport, int width,
                     int height);

    const std::vector<Sprite>& sprites() const { return sprites_; }

  private:
    void begin(const Viewport& viewport, int width, int height);
    void visit(const runtime::DisplayObject& object, const runtime::Matrix& parent, double alpha);
    void add(const void* owner, const runtime::Drawing* drawing, const runtime::TextField* field,
             const runtime::Rectangle& bounds, std::uint64_t content, const runtime::Matrix& m,
             double alpha, const runtime::DisplayObject* group = nullptr);

    std::vector<Sprite> sprites_;
    runtime::Matrix stage_;
    // The screen's part the stage covers, in device pixels.
    double clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;
};

}  // namespace rolvanes::render

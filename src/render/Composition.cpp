/*
 * Flattens a display tree into a list of sprites, each one tile of a raster plus the matrix that
 * puts it on the screen. begin resets the list and sets the window stretch and clip, which add
 * reads, so it has to run first. visit then walks the tree, passing transform and alpha down, with
 * an object's own drawing added before its children. add splits each transform into a rounded
 * raster shape and a placement that makes up the difference, so small changes in scale or angle
 * can leave the raster's shape as it was. A hash of the drawing, text or subtree goes with each
 * sprite as its content.
 */
#include "render/Composition.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "render/RasterCache.hpp"
#include "runtime/DisplayObjectContainer.hpp"
#include "runtime/Stage.hpp"
#include "runtime/TextField.hpp"

namespace rolvanes::render {

namespace {

// Steps of the rounded scale: 64 to an octave, at most 1.6 % apart.
constexpr double kStepsPerOctave = 64;
// Room around a raster for anti-aliasing and for the filtering of a turned texture.
constexpr int kPad = 2;

bool finite(const runtime::Matrix& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

// Covers what shapes the field's own raster: text, format and box. Position, turn and alpha are
// left out, since the sprite carries them, or mixTree adds them for a field inside a group.
std::uint64_t textHash(const runtime::TextField& field) {
    std::size_t h = std::hash<std::string>{}(field.text);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    const runtime::TextFormat& f = field.format;
    mix(std::hash<std::string>{}(f.font));
    mix(std::hash<double>{}(f.size));
    mix(static_cast<std::size_t>(f.colour));
    mix(f.bold ? 1 : 2);
    mix(static_cast<std::size_t>(f.align));
    runtime::Rectangle b = field.box();
    for (double v : {b.x, b.y, b.width, b.height}) mix(std::hash<double>{}(v));
    return h;
}

// The running value feeds into each step, so order counts: the same children in another order give
// another hash in general.
void mix(std::uint64_t& h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
}

// Unlike treeHash at its root, this includes the object's own transform and alpha, because inside
// a group they change the group's pixels.
void mixTree(std::uint64_t& h, const runtime::DisplayObject& object) {
    for (double v :
         {object.x, object.y, object.rotation, object.scaleX, object.scaleY, object.alpha})
        mix(h, std::hash<double>{}(v));
    mix(h, (object.visible ? 1u : 2u) | (object.alphaAsOne ? 4u : 8u));
    // The hidden flag is already mixed in, so changes below a hidden object leave the hash alone
    // until it is shown.
    if (!object.visible) return;
    if (auto* field = dynamic_cast<const runtime::TextField*>(&object)) {
        mix(h, textHash(*field));
        return;
    }
    if (const runtime::Drawing* d = object.drawing()) mix(h, drawingHash(*d));
    auto* container = dynamic_cast<const runtime::DisplayObjectContainer*>(&object);
    if (!container) return;
    const auto& children = container->children();
    mix(h, children.size());
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i]) mixTree(h, *children[i]);
}

// The grid a group's raster box is snapped to, in raster pixels.
constexpr int kGroupGrid = 32;

// Floors rather than truncates, so negative coordinates also move down: 40 gives 32 and -1 gives
// -32, where integer division would give 0.
int snapDown(int v) {
    return static_cast<int>(std::floor(static_cast<double>(v) / kGroupGrid)) * kGroupGrid;
}

}  // namespace

// The box is in the object's own coordinates: its drawing joined with the bounds of each visible
// direct child, measured relative to the object.
runtime::Rectangle visibleBox(const runtime::DisplayObject& object) {
    runtime::Rectangle box;
    if (const runtime::Drawing* d = object.drawing()) box = d->bounds();
    if (auto* container = dynamic_cast<const runtime::DisplayObjectContainer*>(&object))
        for (const auto& child : container->children())
            if (child && child->visible) box = box.unionWith(child->getBounds(&object));
    return box;
}

std::uint64_t treeHash(const runtime::DisplayObject& object) {
    // The object's own transform and alpha are the sprite's place and alpha, not its content.
    std::uint64_t h = 0x51ed270b27f3a6c1ULL;
    if (const runtime::Drawing* d = object.drawing()) mix(h, drawingHash(*d));
    if (auto* container = dynamic_cast<const runtime::DisplayObjectContainer*>(&object)) {
        const auto& children = container->children();
        mix(h, children.size());
        for (std::size_t i = 0; i < children.size(); ++i)
            if (children[i]) mixTree(h, *children[i]);
    }
    return h;
}

// Writes the linear part as a turn applied after the triangular matrix (a, c; 0, d). A quarter
// turn at scale 2 (a 0, b 2, c -2, d 0) gives a = 2, angle 90, c = 0, d = 2. Since a comes out
// positive, a mirror image shows up as a negative d. A collapsed x axis gives all zeros.
TurnSplit splitTurn(const runtime::Matrix& m) {
    TurnSplit s;
    s.a = std::hypot(m.a, m.b);
    if (!(s.a > 0)) return {0, 0, 0, 0};
    double cosT = m.a / s.a, sinT = m.b / s.a;
    s.angleDeg = std::atan2(m.b, m.a) * 180.0 / M_PI;
    s.c = cosT * m.c + sinT * m.d;
    s.d = (m.a * m.d - m.b * m.c) / s.a;
    return s;
}

// For 1.3 the octave starts at 1, the step is 1/64, and 83.2 steps round to 83, giving 1.296875.
// The sign is kept for mirrored objects. Zero and non-finite input give 0, which add takes as
// nothing to draw.
double roundedScale(double s) {
    if (s == 0 || !std::isfinite(s)) return 0;
    // Evenly spaced within each octave, so the scales a window commonly has (1.5, 2.25, 3,
    // 1.875) are steps themselves and shown exactly.
    double step = std::exp2(std::floor(std::log2(std::abs(s)))) / kStepsPerOctave;
    return std::copysign(std::round(std::abs(s) / step) * step, s);
}

void Composition::begin(const Viewport& viewport, int width, int height) {
    sprites_.clear();
    stage_ =
        runtime::Matrix{viewport.scaleX, 0, 0, viewport.scaleY, viewport.offsetX, viewport.offsetY};
    // The clip is the part of the stretched stage that lies inside the window, in device pixels.
    // It only decides which tiles are listed; nothing is cut to it here.
    clipX0_ = std::max(0.0, viewport.offsetX);
    clipY0_ = std::max(0.0, viewport.offsetY);
    clipX1_ = std::min<double>(width, viewport.offsetX + kStageWidth * viewport.scaleX);
    clipY1_ = std::min<double>(height, viewport.offsetY + kStageHeight * viewport.scaleY);
}

void Composition::compose(const runtime::Stage& stage, const Viewport& viewport, int width,
                          int height) {
    begin(viewport, width, height);
    if (!stage.visible || !(stage.alpha > 0)) return;
    double alpha = std::min(stage.alpha, 1.0);
    // The stage's drawing and children start from stage_ directly, so the stage's own transform is
    // not applied. composeTree differs: its root goes through visit and does use its own transform
    // and alpha.
    if (const runtime::Drawing* d = stage.drawing())
        add(&stage, d, nullptr, d->bounds(), drawingHash(*d), stage_, alpha);
    const auto& children = stage.children();
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i]) visit(*children[i], stage_, alpha);
}

void Composition::composeTree(const runtime::DisplayObject& root, const Viewport& viewport,
                              int width, int height) {
    begin(viewport, width, height);
    visit(root, stage_, 1.0);
}

void Composition::visit(const runtime::DisplayObject& object, const runtime::Matrix& parent,
                        double parentAlpha) {
    // Alpha multiplies down the tree, 0.5 inside 0.5 giving 0.25, and an object cannot raise it
    // above its parent's. Once it reaches zero the whole subtree can be skipped.
    double alpha = parentAlpha * std::min(object.alpha, 1.0);
    if (!object.visible || !(alpha > 0)) return;
    runtime::Matrix m = object.transform().then(parent);
    double det = m.a * m.d - m.b * m.c;
    if (!finite(m) || !(std::abs(det) > 1e-12)) return;  // as the renderer skips it
    if (auto* field = dynamic_cast<const runtime::TextField*>(&object)) {
        if (!field->text.empty() && !field->box().isEmpty())
            add(field, nullptr, field, field->box(), textHash(*field), m, alpha);
        return;
    }
    auto* container = dynamic_cast<const runtime::DisplayObjectContainer*>(&object);
    // Such a group becomes a single raster that is faded as a whole. Faded one by one, two
    // overlapping opaque children at alpha 0.5 would cover 0.75 where they overlap. At alpha 1
    // there is no such difference, so the children are listed separately.
    if (container && object.alphaAsOne && alpha < 1) {
        const runtime::Rectangle box = visibleBox(object);
        if (!box.isEmpty())
            add(&object, nullptr, nullptr, box, treeHash(object), m, alpha, &object);
        return;
    }
    if (const runtime::Drawing* d = object.drawing())
        add(&object, d, nullptr, d->bounds(), drawingHash(*d), m, alpha);
    if (!container) return;
    const auto& children = container->children();
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i]) visit(*children[i], m, alpha);
}

// Lists the visible tiles for one drawing, text field or group. `bounds` is in the object's own
// coordinates and `m` takes those to device pixels. A null `drawing` is expected for fields and
// groups.
void Composition::add(const void* owner, const runtime::Drawing* drawing,
                      const runtime::TextField* field, const runtime::Rectangle& bounds,
                      std::uint64_t content, const runtime::Matrix& m, double alpha,
                      const runtime::DisplayObject* group) {
    if (drawing && drawing->empty()) return;
    // The transform in stage units: the device one without the window's stretch.
    const double sx = stage_.a, sy = stage_.d;
    // Dividing by the stretch requires both viewport scales to be nonzero. The translation is
    // dropped because it affects only the placement, not the raster.
    runtime::Matrix local{m.a / sx, m.b / sy, m.c / sx, m.d / sy, 0, 0};
    const bool upright = std::abs(local.b) < 1e-12;
    // Upright: rasterised as shown. Turned: as shown before the turn and at the larger stretch.
    TurnSplit turn = splitTurn(upright ? m : local);
    // Taking the turn out before the window's stretch keeps the raster's shape the same at every
    // angle. With stretches 2 and 3, an unscaled object turned by 30 or 50 degrees is rasterised
    // at scale 3 both times, and the placement squeezes x back.
    const double k = upright ? 1.0 : std::max(sx, sy);
    RasterSpec shape;
    shape.a = roundedScale(turn.a * k);
    shape.d = roundedScale(turn.d * k);
    // Also protects the divisions by shape.a and shape.d below.
    if (shape.a == 0 || shape.d == 0) return;
    // The shear, rounded in proportion to the scale.
    shape.c = std::round(turn.c / turn.a * kStepsPerOctave) / kStepsPerOctave * shape.a;
    // Raster units to the screen: m's linear part after the raster's inverse.
    const double ia = 1 / shape.a, ic = -shape.c / (shape.a * shape.d), id = 1 / shape.d;
    // Holds the turn, the position and whatever rounding left over: a scale of 1.3 rasterised at
    // 1.296875 is placed at about 1.0024, so the size on screen stays exact.
    runtime::Matrix place{m.a * ia, m.b * ia, m.a * ic + m.c * id, m.b * ic + m.d * id, m.tx, m.ty};
    // Removes a residue below the tolerance, so that an upright sprite is exactly axis-aligned.
    if (upright) place.b = 0;

    // The bounds in raster space, whole pixels with room around them.
    double xs[4] = {bounds.x, bounds.x + bounds.width, bounds.x, bounds.x + bounds.width};
    double ys[4] = {bounds.y, bounds.y, bounds.y + bounds.height, bounds.y + bounds.height};
    double rx0 = 1e300, ry0 = 1e300, rx1 = -1e300, ry1 = -1e300;
    // All four corners are needed, because shear and a negative shape.d can make any of them the
    // extreme one.
    for (int i = 0; i < 4; ++i) {
        double x = shape.a * xs[i] + shape.c * ys[i], y = shape.d * ys[i];
        rx0 = std::min(rx0, x), rx1 = std::max(rx1, x), ry0 = std::min(ry0, y),
        ry1 = std::max(ry1, y);
    }
    if (!(rx1 - rx0 < 1e7) || !(ry1 - ry0 < 1e7)) return;  // nothing a screen could show
    int x0 = static_cast<int>(std::floor(rx0)) - kPad;
    int y0 = static_cast<int>(std::floor(ry0)) - kPad;
    int x1 = static_cast<int>(std::ceil(rx1)) + kPad;
    int y1 = static_cast<int>(std::ceil(ry1)) + kPad;
    if (group) {
        // A group's parts move within it every frame: a box of the same size most frames keeps
        // its texture, refilled rather than made anew.
        x0 = snapDown(x0), y0 = snapDown(y0);
        // Adding 31 before snapping down rounds up: 70 becomes 96, while 64 stays 64.
        x1 = snapDown(x1 + kGroupGrid - 1), y1 = snapDown(y1 + kGroupGrid - 1);
    }

    // Tests the upright box around the four placed corners. For a turned tile that box is larger
    // than the tile, so one just outside may be kept, but one that shows is not dropped. Merely
    // touching the clip's edge counts as outside.
    auto onScreen = [&](int tx0, int ty0, int tx1, int ty1) {
        double sx0 = 1e300, sy0 = 1e300, sx1 = -1e300, sy1 = -1e300;
        for (int i = 0; i < 4; ++i) {
            runtime::Point p =
                place.apply({double((i & 1) ? tx1 : tx0), double((i & 2) ? ty1 : ty0)});
            sx0 = std::min(sx0, p.x), sx1 = std::max(sx1, p.x), sy0 = std::min(sy0, p.y),
            sy1 = std::max(sy1, p.y);
        }
        return sx1 > clipX0_ && sx0 < clipX1_ && sy1 > clipY0_ && sy0 < clipY1_;
    };
    if (!onScreen(x0, y0, x1, y1)) return;

    Sprite s;
    s.owner = owner;
    s.drawing = drawing;
    s.field = field;
    s.group = group;
    s.content = content;
    s.place = place;
    s.alpha = static_cast<int>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    // Rounding to 0..255 can reach zero for a faint object: 0.001 * 255 is 0.255, which rounds to
    // 0, and no sprite is listed.
    if (s.alpha == 0) return;
    // Tiles in a grid of their own, anchored at the raster's corner.
    const int columns = (x1 - x0 + kTile - 1) / kTile;
    for (int ty = y0, row = 0; ty < y1; ty += kTile, ++row) {
        for (int tx = x0, col = 0; tx < x1; tx += kTile, ++col) {
            // Tiles in the last column and row shrink to what remains of the raster.
            int tw = std::min(kTile, x1 - tx), th = std::min(kTile, y1 - ty);
            if (!onScreen(tx, ty, tx + tw, ty + th)) continue;
            // The number comes from the tile's place in the full grid, not from a count of listed
            // tiles, so it stays the same when neighbours leave the screen. With 3 columns, row 1
            // and column 2 give 5.
            s.tile = row * columns + col;
            s.raster = shape;
            s.raster.x0 = tx;
            s.raster.y0 = ty;
            s.raster.w = tw;
            s.raster.h = th;
            sprites_.push_back(s);
        }
    }
}

}  // namespace rolvanes::render

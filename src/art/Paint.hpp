// Drawing helpers on top of the runtime's Graphics: the few shapes the whole game is built from
// (shaded discs, gradient panels, outlined polygons, stars) and the ways the art places text and
// buttons in a clip. Every helper draws in the caller's local units.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/ClipDef.hpp"
#include "runtime/Graphics.hpp"

namespace rolvanes::art {

using DrawingPtr = std::shared_ptr<const runtime::Drawing>;

// Records a drawing once, to be shared by every instance that shows it.
DrawingPtr record(const std::function<void(runtime::Graphics&)>& paint);

// Colour arithmetic on 0xRRGGBB: `t` 0 gives a, 1 gives b.
int mixColour(int a, int b, double t);
inline int lighten(int c, double t) {
    return mixColour(c, 0xFFFFFF, t);
}
inline int darken(int c, double t) {
    return mixColour(c, 0x000000, t);
}

// The ink outline for what is drawn next; width 0 draws none.
void ink(runtime::Graphics& g, double width = 2.0);
void noInk(runtime::Graphics& g);

// Fills lit from the top left: a linear gradient from `light` at the top to `dark` at the bottom
// of the box (x, y, w, h), or a radial one for round things.
void verticalFill(runtime::Graphics& g, double y, double h, int light, int dark);
void verticalFill(runtime::Graphics& g, double y, double h, int light, int mid, int dark);
void roundFill(runtime::Graphics& g, double cx, double cy, double r, int light, int dark);

// An outlined, shaded disc.
void ball(runtime::Graphics& g, double cx, double cy, double r, int light, int dark,
          double inkWidth = 2.0);
// An outlined rounded box with a vertical gradient.
void panel(runtime::Graphics& g, double x, double y, double w, double h, double corner, int light,
           int dark, double inkWidth = 2.0);

struct P {
    double x, y;
};
// A closed outline through the points (filled with whatever fill is open).
void polygon(runtime::Graphics& g, const std::vector<P>& points);
// A closed smooth outline through the points (quadratic curves through the edge midpoints).
void smoothPolygon(runtime::Graphics& g, const std::vector<P>& points);
// The points of a star with `n` tips, the first tip straight up.
std::vector<P> starPoints(double cx, double cy, double outer, double inner, int n);
// A soft white gleam, the shine on round and glossy things.
void gleam(runtime::Graphics& g, double cx, double cy, double rx, double ry, double alpha);

// A drawing as a child clip of its own (a container, so game code may treat it as one).
runtime::Placement picture(DrawingPtr drawing);

// Text as the art places it: a field that does not take clicks itself, so a click on a
// button's label reaches the button.
runtime::Placement label(const std::string& text, double size, int colour, double x, double y,
                         double w, double h, runtime::TextAlign align = runtime::TextAlign::Center,
                         bool bold = true);
// A text field for the game to fill in (named by the caller); takes no clicks either.
runtime::Placement field(const std::string& text, double size, int colour, double x, double y,
                         double w, double h, runtime::TextAlign align = runtime::TextAlign::Center,
                         bool bold = true);

// The colours of a button: main buttons are orange, the others blue; the branding's Yes and No
// are green and red.
enum class ButtonKind { Main, Second, Yes, No };

// A push button of w × h with its top left at its origin: a glossy rounded body and a centred,
// bold label. `symbol` names it in the library (empty for a button that lives in one screen).
std::shared_ptr<const runtime::ClipDef> button(const std::string& text, double w, double h,
                                               ButtonKind kind, double textSize = 20,
                                               const std::string& symbol = "");
// A screen's button, placed with its top left at (x, y) under the name the game looks up.
runtime::Placement buttonAt(const std::string& name, const std::string& text, double x, double y,
                            double w, double h, ButtonKind kind, double textSize = 20);
// A clip that shows frame 1 and holds there (a two-state button that the game flips by goto).
runtime::Placement stoppedClip(std::shared_ptr<const runtime::ClipDef> def);

}  // namespace rolvanes::art

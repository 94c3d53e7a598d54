// Vector drawings: a recorded list of drawing commands that a renderer replays.
//
// A `Drawing` is the immutable recording (share one among many display objects through
// std::shared_ptr<const Drawing>: twelve stars, one drawing). A `Graphics` is the per-object
// recorder: it starts from a shared drawing or empty, and copies it on the first command that
// changes it (copy on write), so editing one object's picture never changes another's.
//
// Units are those of the owning object's local space. Colours are 0xRRGGBB, -1 means none;
// alphas run from 0 (clear) to 1 (opaque).
//
// How a renderer replays the commands:
//   - The pen starts at (0, 0). moveTo starts a new subpath; lineTo/curveTo/cubicCurveTo extend
//     it from the pen; the draw* shapes are closed subpaths of their own (stroked all round)
//     and leave the pen where it was, so a lineTo after one goes on from the earlier pen.
//   - beginFill / begin*GradientFill open a fill: every subpath from there to endFill (or to the
//     next begin*Fill, or to the end of the drawing) is filled together with the even-odd rule,
//     each open subpath closed by a straight line back to its start. The fill is painted first,
//     then the strokes recorded inside it on top.
//   - lineStyle applies to the segments recorded after it; width 0 is a hairline (one device
//     pixel wide); colour -1 draws no lines. Caps and joins are round.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/Geometry.hpp"

namespace runtime {

enum class GraphicsOp : std::uint8_t {
    LineStyle,          // v[0] width; colour, alpha
    BeginFill,          // colour, alpha
    BeginGradientFill,  // gradient = index into Drawing::gradients()
    EndFill,
    MoveTo,         // v[0], v[1]: point
    LineTo,         // v[0], v[1]: point
    CurveTo,        // quadratic: v[0], v[1] control; v[2], v[3] anchor
    CubicCurveTo,   // v[0], v[1] first control; v[2], v[3] second control; v[4], v[5] anchor
    DrawCircle,     // v[0], v[1] centre; v[2] radius
    DrawEllipse,    // v[0], v[1] top left of the bounding box; v[2], v[3] width, height
    DrawRect,       // v[0], v[1] top left; v[2], v[3] width, height
    DrawRoundRect,  // as DrawRect, plus v[4], v[5] the corner ellipse's width and height
};

struct GraphicsCommand {
    GraphicsOp op = GraphicsOp::MoveTo;
    double v[6] = {0, 0, 0, 0, 0, 0};
    int colour = -1;
    double alpha = 1;
    int gradient = -1;
};

struct GradientStop {
    double offset = 0;  // 0 at the gradient's start, 1 at its end
    int colour = 0;
    double alpha = 1;
};

struct Gradient {
    enum class Kind { Linear, Radial };
    Kind kind = Kind::Linear;
    std::vector<GradientStop> stops{};  // in rising offset order
    // Linear: colour runs from `from` (offset 0) to `to` (offset 1), constant across.
    Point from{}, to{};
    // Radial: offset 0 at `focus`, offset 1 on the circle of `radius` around `centre`.
    Point centre{}, focus{};
    double radius = 0;
};

class Drawing {
  public:
    const std::vector<GraphicsCommand>& commands() const { return commands_; }
    const std::vector<Gradient>& gradients() const { return gradients_; }
    bool empty() const { return commands_.empty(); }

    // Everything painted, strokes included (half their width each side). Empty when nothing is
    // drawn. Curves count by their true extent, not their control points.
    Rectangle bounds() const { return bounds_; }
    // The geometry alone, without stroke widths.
    Rectangle shapeBounds() const { return shapeBounds_; }

    // Whether a point (local units) lies on painted geometry: inside a fill (even-odd) or within
    // half a stroke's width of a stroked segment.
    bool hitTest(Point p) const;

  private:
    friend class Graphics;
    std::vector<GraphicsCommand> commands_;
    std::vector<Gradient> gradients_;
    Rectangle bounds_;
    Rectangle shapeBounds_;
    // Recorder state, kept with the recording so that drawing on from a shared picture goes on
    // where it left off.
    Point pen_;
    Point subpathStart_;
    double strokeHalfWidth_ = -1;  // below 0: no stroke
    bool filling_ = false;
    bool hasShape_ = false;
    bool hasPaint_ = false;
};

class Graphics {
  public:
    Graphics() = default;
    explicit Graphics(std::shared_ptr<const Drawing> shared);
    Graphics(const Graphics& other);  // shares the drawing; copies on the next change
    Graphics& operator=(const Graphics& other);

    void lineStyle(double width = 0, int colour = -1, double alpha = 1);
    void beginFill(int colour, double alpha = 1);
    void beginLinearGradientFill(std::vector<GradientStop> stops, Point from, Point to);
    // A `focus` left out means the centre.
    void beginRadialGradientFill(std::vector<GradientStop> stops, Point centre, double radius);
    void beginRadialGradientFill(std::vector<GradientStop> stops, Point centre, double radius,
                                 Point focus);
    void endFill();
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double anchorX,
                      double anchorY);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);
    void drawRect(double x, double y, double width, double height);
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight);
    // Forgets every command and the line style. Keeps its storage, so a picture redrawn every
    // frame (debug outlines, ropes) allocates nothing once it has reached its size.
    void clear();

    // Replaces the picture by a shared one (no copy until the next change).
    void setDrawing(std::shared_ptr<const Drawing> shared);
    const Drawing& drawing() const;
    // The current picture as an immutable shared drawing, for other objects to reuse.
    std::shared_ptr<const Drawing> share() const;

  private:
    Drawing& mutate();
    void push(const GraphicsCommand& c);
    void beginGradientFill(Gradient g);      // the command refers to the gradient by index
    void addGeometry(const Rectangle& box);  // grows the bounds by one drawn piece

    std::shared_ptr<Drawing> drawing_;  // may be shared with others when shared_ is set
    mutable bool shared_ = false;
};

}  // namespace runtime

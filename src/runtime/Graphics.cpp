/*
 * Records drawing calls as a command list and keeps the pen, fill state, stroke width and bounds
 * up to date beside it. All of this lives in a Drawing that several Graphics objects may share
 * until one of them writes. Writers go through mutate(), usually by way of push(), which creates
 * or detaches the Drawing; after that they may touch drawing_ directly. Path methods then add
 * their geometry from the old pen position and move the pen last.
 */
#include "runtime/Graphics.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace runtime {
namespace {

// Grows `acc` by `box`, keeping zero-width and zero-height boxes (a straight stroke).
void grow(Rectangle& acc, bool& has, const Rectangle& box) {
    // The first box is taken as it stands; merging it with the default box would pull the origin
    // into the bounds.
    if (!has) {
        acc = box;
        has = true;
        return;
    }
    const double l = std::min(acc.x, box.x), t = std::min(acc.y, box.y);
    const double r = std::max(acc.right(), box.right()), b = std::max(acc.bottom(), box.bottom());
    acc = {l, t, r - l, b - t};
}

Rectangle boxOf(Point a, Point b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x), std::abs(a.y - b.y)};
}

void include(Rectangle& box, Point p) {
    // The box already holds the curve's ends, so it is always extended rather than replaced.
    bool has = true;
    grow(box, has, {p.x, p.y, 0, 0});
}

double quad(double p0, double c, double p1, double t) {
    const double u = 1 - t;
    return u * u * p0 + 2 * u * t * c + t * t * p1;
}

double cubic(double p0, double c1, double c2, double p1, double t) {
    const double u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * p1;
}

// The extent of a quadratic curve: its ends and, per axis, the parameter where the derivative
// 2((1-t)(c-p0) + t(p1-c)) vanishes, t = (p0 - c) / (p0 - 2c + p1).
Rectangle quadBox(Point p0, Point c, Point p1) {
    Rectangle box = boxOf(p0, p1);
    for (int axis = 0; axis < 2; ++axis) {
        const double a = axis ? p0.y : p0.x, m = axis ? c.y : c.x, b = axis ? p1.y : p1.x;
        const double den = a - 2 * m + b;
        // The derivative is constant on this axis, so the curve has no turning point there and its
        // ends give the extent.
        if (den == 0) continue;
        // For 0, 10, 0 on one axis, den is -20 and t is 0.5, where the curve reaches 5, half way
        // to the control point.
        const double t = (a - m) / den;
        if (t > 0 && t < 1) include(box, {quad(p0.x, c.x, p1.x, t), quad(p0.y, c.y, p1.y, t)});
    }
    return box;
}

// The extent of a cubic: the derivative is the quadratic a·t² + b·t + c below, per axis.
Rectangle cubicBox(Point p0, Point c1, Point c2, Point p1) {
    Rectangle box = boxOf(p0, p1);
    auto at = [&](double t) {
        include(box, {cubic(p0.x, c1.x, c2.x, p1.x, t), cubic(p0.y, c1.y, c2.y, p1.y, t)});
    };
    for (int axis = 0; axis < 2; ++axis) {
        const double q0 = axis ? p0.y : p0.x, q1 = axis ? c1.y : c1.x;
        const double q2 = axis ? c2.y : c2.x, q3 = axis ? p1.y : p1.x;
        // These are the derivative's coefficients with the common factor 3 left out, which does
        // not move the roots.
        const double a = -q0 + 3 * q1 - 3 * q2 + q3;
        const double b = 2 * (q0 - 2 * q1 + q2);
        const double c = q1 - q0;
        // With a near zero the quadratic formula would divide by almost nothing, so the linear
        // equation is solved instead. For 0, 10, 10, 0, b is -20 and c is 10, giving t = 0.5 and a
        // peak of 7.5.
        if (std::abs(a) < 1e-12) {
            if (b != 0) {
                const double t = -c / b;
                if (t > 0 && t < 1) at(t);
            }
            continue;
        }
        const double disc = b * b - 4 * a * c;
        // No real root means the curve does not turn on this axis, so the ends are enough.
        if (disc < 0) continue;
        const double s = std::sqrt(disc);
        for (double t : {(-b + s) / (2 * a), (-b - s) / (2 * a)})
            if (t > 0 && t < 1) at(t);
    }
    return box;
}

}  // namespace

Graphics::Graphics(std::shared_ptr<const Drawing> shared) {
    setDrawing(std::move(shared));
}

Graphics::Graphics(const Graphics& other) : drawing_(other.drawing_), shared_(true) {
    // Both sides are marked, so whichever is written first makes its own copy and the other keeps
    // its picture.
    other.shared_ = true;
}

Graphics& Graphics::operator=(const Graphics& other) {
    if (this != &other) {
        drawing_ = other.drawing_;
        shared_ = other.shared_ = true;
    }
    return *this;
}

void Graphics::setDrawing(std::shared_ptr<const Drawing> shared) {
    // Only ever written through mutate(), which copies first while shared_ is set.
    drawing_ = std::const_pointer_cast<Drawing>(std::move(shared));
    shared_ = true;
}

const Drawing& Graphics::drawing() const {
    static const Drawing empty;
    return drawing_ ? *drawing_ : empty;
}

std::shared_ptr<const Drawing> Graphics::share() const {
    // The empty drawing handed out here is not stored, so later drawing on this object does not
    // reach it.
    if (!drawing_) return std::make_shared<const Drawing>();
    // From now on the next write copies first, and the holder of the returned pointer sees no
    // change.
    shared_ = true;
    return drawing_;
}

Drawing& Graphics::mutate() {
    if (!drawing_) {
        drawing_ = std::make_shared<Drawing>();
        shared_ = false;
    } else if (shared_) {
        // The other holders keep the old Drawing. The flag is not a use count: the other side
        // still copies on its own first write, even if it is the last holder by then.
        drawing_ = std::make_shared<Drawing>(*drawing_);
        shared_ = false;
    }
    return *drawing_;
}

void Graphics::push(const GraphicsCommand& c) {
    mutate().commands_.push_back(c);
}

void Graphics::addGeometry(const Rectangle& box) {
    Drawing& d = mutate();
    // The shape bounds grow for unpainted geometry too, and without any stroke margin.
    grow(d.shapeBounds_, d.hasShape_, box);
    // Geometry with neither a fill nor a line paints nothing, so it does not widen the bounds.
    if (!d.filling_ && d.strokeHalfWidth_ < 0) return;
    // A fill without a line has a half width of -1, which must not shrink the box.
    const double h = std::max(0.0, d.strokeHalfWidth_);
    // A line of width 4 from (0, 0) to (10, 0) has a flat box of height 0, which becomes {-2, -2,
    // 14, 4}.
    grow(d.bounds_, d.hasPaint_, {box.x - h, box.y - h, box.width + 2 * h, box.height + 2 * h});
}

void Graphics::lineStyle(double width, int colour, double alpha) {
    GraphicsCommand c{GraphicsOp::LineStyle};
    c.v[0] = std::max(0.0, width);
    c.colour = colour;
    c.alpha = alpha;
    push(c);
    // drawing_ may be null or shared before push(), so this write has to follow it. The -1 marks
    // "no line", as distinct from 0 for a hairline.
    drawing_->strokeHalfWidth_ = colour < 0 ? -1 : c.v[0] / 2;
}

void Graphics::beginFill(int colour, double alpha) {
    GraphicsCommand c{GraphicsOp::BeginFill};
    c.colour = colour;
    c.alpha = alpha;
    push(c);
    drawing_->filling_ = colour >= 0;
}

void Graphics::beginGradientFill(Gradient g) {
    Drawing& d = mutate();
    d.gradients_.push_back(std::move(g));
    GraphicsCommand c{GraphicsOp::BeginGradientFill};
    // The command refers to its gradient by index, the first being 0, so gradients_ must keep its
    // order as long as the commands exist.
    c.gradient = static_cast<int>(d.gradients_.size()) - 1;
    d.commands_.push_back(c);
    d.filling_ = true;
}

void Graphics::beginLinearGradientFill(std::vector<GradientStop> stops, Point from, Point to) {
    Gradient g;
    g.kind = Gradient::Kind::Linear;
    g.stops = std::move(stops);
    g.from = from;
    g.to = to;
    beginGradientFill(std::move(g));
}

void Graphics::beginRadialGradientFill(std::vector<GradientStop> stops, Point centre,
                                       double radius) {
    // With the focus on the centre the gradient is concentric.
    beginRadialGradientFill(std::move(stops), centre, radius, centre);
}

void Graphics::beginRadialGradientFill(std::vector<GradientStop> stops, Point centre, double radius,
                                       Point focus) {
    Gradient g;
    g.kind = Gradient::Kind::Radial;
    g.stops = std::move(stops);
    g.centre = centre;
    g.focus = focus;
    g.radius = std::max(0.0, radius);
    beginGradientFill(std::move(g));
}

void Graphics::endFill() {
    push({GraphicsOp::EndFill});
    drawing_->filling_ = false;
}

void Graphics::moveTo(double x, double y) {
    GraphicsCommand c{GraphicsOp::MoveTo, {x, y}};
    push(c);
    // Moving adds no geometry, so a lone move leaves the bounds unchanged.
    drawing_->pen_ = drawing_->subpathStart_ = {x, y};
}

void Graphics::lineTo(double x, double y) {
    GraphicsCommand c{GraphicsOp::LineTo, {x, y}};
    push(c);
    // Measured from the old pen position; moving the pen first would reduce the box to a point.
    addGeometry(boxOf(drawing_->pen_, {x, y}));
    drawing_->pen_ = {x, y};
}

void Graphics::curveTo(double controlX, double controlY, double anchorX, double anchorY) {
    GraphicsCommand c{GraphicsOp::CurveTo, {controlX, controlY, anchorX, anchorY}};
    push(c);
    // The box follows the curve itself, not its control point, which usually lies outside it.
    addGeometry(quadBox(drawing_->pen_, {controlX, controlY}, {anchorX, anchorY}));
    drawing_->pen_ = {anchorX, anchorY};
}

void Graphics::cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double anchorX,
                            double anchorY) {
    GraphicsCommand c{GraphicsOp::CubicCurveTo, {c1x, c1y, c2x, c2y, anchorX, anchorY}};
    push(c);
    addGeometry(cubicBox(drawing_->pen_, {c1x, c1y}, {c2x, c2y}, {anchorX, anchorY}));
    drawing_->pen_ = {anchorX, anchorY};
}

void Graphics::drawCircle(double x, double y, double radius) {
    // The command stores the absolute radius too, so a negative one draws the same circle.
    const double r = std::abs(radius);
    push({GraphicsOp::DrawCircle, {x, y, r}});
    addGeometry({x - r, y - r, 2 * r, 2 * r});
}

void Graphics::drawEllipse(double x, double y, double width, double height) {
    push({GraphicsOp::DrawEllipse, {x, y, width, height}});
    addGeometry(boxOf({x, y}, {x + width, y + height}));
}

void Graphics::drawRect(double x, double y, double width, double height) {
    push({GraphicsOp::DrawRect, {x, y, width, height}});
    // The command keeps the signs as given while boxOf sorts the corners: (10, 10, -4, 6) yields
    // the bounds {6, 10, 4, 6}.
    addGeometry(boxOf({x, y}, {x + width, y + height}));
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                             double ellipseHeight) {
    push({GraphicsOp::DrawRoundRect, {x, y, width, height, ellipseWidth, ellipseHeight}});
    addGeometry(boxOf({x, y}, {x + width, y + height}));
}

void Graphics::clear() {
    // A shared Drawing is replaced rather than emptied, since its other holders still show it.
    if (!drawing_ || shared_) {
        drawing_ = std::make_shared<Drawing>();
        shared_ = false;
        return;
    }
    // The command vector is taken out before the reset and put back empty, so its storage can be
    // reused when a picture is redrawn often. Pen, bounds, gradients, fill and line state return
    // to their defaults.
    std::vector<GraphicsCommand> keep = std::move(drawing_->commands_);
    keep.clear();
    *drawing_ = Drawing();
    drawing_->commands_ = std::move(keep);
}

}  // namespace runtime

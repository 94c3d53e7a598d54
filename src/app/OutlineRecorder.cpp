/*
 * Maps points as they are drawn and stores them with the current style, so a later setTransform or
 * lineStyle changes only what follows.
 */
#include "app/OutlineRecorder.hpp"

#include <cmath>

namespace rolvanes::app {

void OutlineRecorder::setTransform(double a, double b, double c, double d, double e, double f) {
    a_ = a;
    b_ = b;
    c_ = c;
    d_ = d;
    e_ = e;
    f_ = f;
}

void OutlineRecorder::lineStyle(double thickness, int color, double alpha) {
    style_ = {thickness, color, alpha};
}

void OutlineRecorder::moveTo(double x, double y) {
    // The pen is kept in stage units, already mapped.
    map(x, y, penX_, penY_);
}

void OutlineRecorder::lineTo(double x, double y) {
    double sx = 0, sy = 0;
    map(x, y, sx, sy);
    outlines_.segments.push_back({penX_, penY_, sx, sy, style_});
    penX_ = sx;
    penY_ = sy;
}

void OutlineRecorder::drawCircle(double x, double y, double radius) {
    double sx = 0, sy = 0;
    map(x, y, sx, sy);
    // The scene layers are never sheared, so one mean scale turns the radius into stage units.
    double scale = std::sqrt(std::fabs(a_ * d_ - b_ * c_));
    // Scaling by 2 both ways gives sqrt(4) = 2, so radius 5 becomes 10; fabs handles a mirrored
    // layer's negative determinant.
    outlines_.circles.push_back({sx, sy, radius * scale, style_});
}

void OutlineRecorder::clear() {
    outlines_.clear();
}

}  // namespace rolvanes::app

// The engine's drawing surface, recording into plain lists that the host paints with cairo.
//
// The engine draws in physics units, which are the scene's tank layer's units; the recorder
// maps every point through that layer's transform to stage units as it records, so the painter
// needs nothing but the viewport. Storage is kept between frames.
#pragma once

#include <vector>

#include "keltoengine/graphics/DrawingContext.hpp"

namespace rolvanes::app {

class OutlineRecorder : public keltoengine::DrawingContext {
  public:
    struct Style {
        double thickness = 1;
        int colour = 0;
        double alpha = 1;
    };
    struct Segment {
        double x0, y0, x1, y1;
        Style style;
    };
    struct Circle {
        double x, y, radius;
        Style style;
    };

    // Affine map from physics units to stage units: (a c e / b d f).
    void setTransform(double a, double b, double c, double d, double e, double f);

    void lineStyle(double thickness, int color, double alpha = 1) override;
    void moveTo(double x, double y) override;
    void lineTo(double x, double y) override;
    void drawCircle(double x, double y, double radius) override;
    void clear() override;

    const std::vector<Segment>& segments() const { return segments_; }
    const std::vector<Circle>& circles() const { return circles_; }

  private:
    void map(double x, double y, double& sx, double& sy) const {
        sx = a_ * x + c_ * y + e_;
        sy = b_ * x + d_ * y + f_;
    }

    double a_ = 1, b_ = 0, c_ = 0, d_ = 1, e_ = 0, f_ = 0;
    Style style_;
    double penX_ = 0, penY_ = 0;
    std::vector<Segment> segments_;
    std::vector<Circle> circles_;
};

}  // namespace rolvanes::app

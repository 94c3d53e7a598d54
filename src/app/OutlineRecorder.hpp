// The engine's drawing surface, recording into the plain outline lists that render's outline
// painter draws over the picture.
//
// The engine draws in physics units, which are the scene's tank layer's units; the recorder
// maps every point through that layer's transform to stage units as it records, so the painter
// needs nothing but the viewport. Storage is kept between frames.
#pragma once

#include <vector>

#include "keltoengine/graphics/DrawingContext.hpp"
#include "render/Outlines.hpp"

namespace rolvanes::app {

class OutlineRecorder : public keltoengine::DrawingContext {
  public:
    using Style = render::Outlines::Style;
    using Segment = render::Outlines::Segment;
    using Circle = render::Outlines::Circle;

    // Affine map from physics units to stage units: (a c e / b d f).
    void setTransform(double a, double b, double c, double d, double e, double f);

    void lineStyle(double thickness, int color, double alpha = 1) override;
    void moveTo(double x, double y) override;
    void lineTo(double x, double y) override;
    void drawCircle(double x, double y, double radius) override;
    void clear() override;

    const render::Outlines& outlines() const { return outlines_; }
    const std::vector<Segment>& segments() const { return outlines_.segments; }
    const std::vector<Circle>& circles() const { return outlines_.circles; }

  private:
    void map(double x, double y, double& sx, double& sy) const {
        sx = a_ * x + c_ * y + e_;
        sy = b_ * x + d_ * y + f_;
    }

    double a_ = 1, b_ = 0, c_ = 0, d_ = 1, e_ = 0, f_ = 0;
    Style style_;
    double penX_ = 0, penY_ = 0;
    render::Outlines outlines_;
};

}  // namespace rolvanes::app

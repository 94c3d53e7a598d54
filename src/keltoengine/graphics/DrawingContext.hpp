#pragma once

// The engine's own drawing surface for debug outlines. The engine knows nothing of the display
// runtime: the game backs this with its vector Graphics through a small adapter. Colours are
// 0xRRGGBB, thickness in pixels, alpha in [0, 1] (0 draws nothing visible).

namespace keltoengine {

class DrawingContext {
  public:
    virtual ~DrawingContext() = default;
    virtual void lineStyle(double thickness, int color, double alpha = 1) = 0;
    virtual void moveTo(double x, double y) = 0;
    virtual void lineTo(double x, double y) = 0;
    virtual void drawCircle(double x, double y, double radius) = 0;
    virtual void clear() = 0;
};

}  // namespace keltoengine

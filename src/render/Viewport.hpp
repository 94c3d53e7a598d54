// Where the 640 × 480 stage lands in a buffer of any pixel size.
//
// Stretch fills the whole buffer, distorting the stage's proportions as the buffer does (the stage
// is scaled to fit exactly). Fit keeps the proportions and centres the stage, leaving bars on two
// sides.
#pragma once

namespace rolvanes::render {

enum class ScaleMode { Stretch, Fit };

inline constexpr double kStageWidth = 640.0;
inline constexpr double kStageHeight = 480.0;

struct StagePoint {
    double x = 0.0, y = 0.0;
};

struct Viewport {
    double scaleX = 1.0, scaleY = 1.0;    // buffer pixels per stage unit
    double offsetX = 0.0, offsetY = 0.0;  // buffer pixel of the stage's top-left corner

    static Viewport of(int pixelWidth, int pixelHeight, ScaleMode mode);

    // A buffer pixel position in stage units (may lie outside the stage, on a bar).
    StagePoint toStage(double px, double py) const {
        return {(px - offsetX) / scaleX, (py - offsetY) / scaleY};
    }
    static bool onStage(StagePoint p) {
        return p.x >= 0.0 && p.y >= 0.0 && p.x <= kStageWidth && p.y <= kStageHeight;
    }
};

inline Viewport Viewport::of(int pixelWidth, int pixelHeight, ScaleMode mode) {
    Viewport v;
    v.scaleX = pixelWidth / kStageWidth;
    v.scaleY = pixelHeight / kStageHeight;
    if (mode == ScaleMode::Fit) {
        double s = v.scaleX < v.scaleY ? v.scaleX : v.scaleY;
        v.scaleX = v.scaleY = s;
        v.offsetX = (pixelWidth - kStageWidth * s) / 2.0;
        v.offsetY = (pixelHeight - kStageHeight * s) / 2.0;
    }
    return v;
}

}  // namespace rolvanes::render

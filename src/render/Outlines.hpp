// The physics outlines of a frame (the F3 view), as plain shapes in stage units: what the
// application records from the world and the outline painter draws over the picture.
#pragma once

#include <vector>

namespace rolvanes::render {

struct Outlines {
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

    std::vector<Segment> segments;
    std::vector<Circle> circles;

    bool empty() const { return segments.empty() && circles.empty(); }
    // Keeps the storage for the next frame.
    void clear() {
        segments.clear();
        circles.clear();
    }
};

}  // namespace rolvanes::render

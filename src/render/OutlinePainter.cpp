/*
 * Strokes the recorded segments, then the circles, in device pixels, mapping each point through
 * the viewport by hand and leaving the context's state as it was.
 */
#include "render/OutlinePainter.hpp"

#include <algorithm>
#include <cmath>

namespace rolvanes::render {

void paintOutlines(cairo_t* cr, const Viewport& v, const Outlines& outlines) {
    if (outlines.empty()) return;
    double unit = std::min(v.scaleX, v.scaleY);
    // A negative colour is drawn as black. With unit 0.5 a thickness of 1 is held at one pixel;
    // with unit 2 a thickness of 3 becomes 6.
    auto style = [&](const Outlines::Style& s) {
        int c = s.colour < 0 ? 0 : s.colour;
        cairo_set_source_rgba(cr, ((c >> 16) & 0xff) / 255.0, ((c >> 8) & 0xff) / 255.0,
                              (c & 0xff) / 255.0, std::clamp(s.alpha, 0.0, 1.0));
        // Hairlines stay visible on any window; thick lines scale with the picture.
        cairo_set_line_width(cr, std::max(1.0, s.thickness * unit));
    };
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_reset_clip(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const auto& s : outlines.segments) {
        style(s.style);
        cairo_move_to(cr, v.offsetX + s.x0 * v.scaleX, v.offsetY + s.y0 * v.scaleY);
        cairo_line_to(cr, v.offsetX + s.x1 * v.scaleX, v.offsetY + s.y1 * v.scaleY);
        cairo_stroke(cr);
    }
    for (const auto& c : outlines.circles) {
        style(c.style);
        cairo_save(cr);
        cairo_translate(cr, v.offsetX + c.x * v.scaleX, v.offsetY + c.y * v.scaleY);
        cairo_scale(cr, v.scaleX, v.scaleY);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, std::max(c.radius, 0.0), 0, 2 * M_PI);
        // The path survives the restore but the scale does not, so an unevenly stretched circle
        // becomes an ellipse whose line still has one width all round.
        cairo_restore(cr);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

}  // namespace rolvanes::render

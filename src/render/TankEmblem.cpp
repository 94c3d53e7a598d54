/*
 * Draws a tank in fixed 64-unit coordinates and scales it to the size asked for. The parts go on
 * back to front (barrel, turret, hull, wheels), so later ones cover the ends of earlier ones.
 * Path, colour and line width pass from step to step through the cairo context.
 */
#include "render/TankEmblem.hpp"

#include <cmath>
#include <initializer_list>

namespace rolvanes::render {

namespace {

// cairo joins the end of one arc to the start of the next, which gives the straight sides. The
// fresh sub-path keeps a line from being drawn in from an earlier point. r may be at most half of
// w and of h.
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Drawn on the 64-unit box.
void drawTank(cairo_t* cr) {
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Barrel, turret, hull.
    cairo_set_source_rgb(cr, 0.20, 0.41, 0.12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, 34, 22);
    cairo_line_to(cr, 58, 14);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2.5);
    roundRect(cr, 18, 14, 26, 16, 6);
    cairo_set_source_rgb(cr, 0.41, 0.62, 0.22);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.11, 0.16, 0.07);
    cairo_stroke(cr);
    roundRect(cr, 4, 26, 56, 18, 8);
    // Runs from y 26 to 44, the hull's own top and bottom (26 + 18).
    cairo_pattern_t* hull = cairo_pattern_create_linear(0, 26, 0, 44);
    cairo_pattern_add_color_stop_rgb(hull, 0, 0.61, 0.80, 0.40);
    cairo_pattern_add_color_stop_rgb(hull, 1, 0.33, 0.55, 0.18);
    cairo_set_source(cr, hull);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(hull);
    cairo_set_source_rgb(cr, 0.11, 0.16, 0.07);
    cairo_stroke(cr);
    // Wheels.
    for (double x : {16.0, 32.0, 48.0}) {
        cairo_arc(cr, x, 48, 9, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 0.33, 0.43, 0.48);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.15, 0.20, 0.22);
        cairo_stroke(cr);
        cairo_arc(cr, x, 48, 2.5, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 1.0, 0.76, 0.03);
        cairo_fill(cr);
    }
}

}  // namespace

void paintTankEmblem(cairo_t* cr, double size) {
    cairo_save(cr);
    cairo_scale(cr, size / kTankEmblemSize, size / kTankEmblemSize);
    // cairo_save does not cover the path, so one the caller had begun is dropped here.
    cairo_new_path(cr);
    drawTank(cr);
    cairo_restore(cr);
}

}  // namespace rolvanes::render

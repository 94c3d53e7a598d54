// Paints the physics outlines over a finished picture: stage units mapped through the viewport,
// lines that stay at least a pixel wide on any window and grow with the picture otherwise.
#pragma once

#include <cairo.h>

#include "render/Outlines.hpp"
#include "render/Viewport.hpp"

namespace rolvanes::render {

void paintOutlines(cairo_t* cr, const Viewport& viewport, const Outlines& outlines);

}  // namespace rolvanes::render

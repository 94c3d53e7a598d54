// The game's title: the wordmark and the sunny backdrop behind the loading and start screens.
#pragma once

#include "runtime/ClipDef.hpp"
#include "runtime/Graphics.hpp"

namespace rolvanes::art {

// A 640 × 480 picture: sky with a sunburst, rolling hills.
void drawTitleBackdrop(runtime::Graphics& g);
// The "ROLVANES" wordmark on a ribbon, centred on (cx, cy).
runtime::Placement titlePlacement(double cx, double cy);
// A big text with a dark drop edge, centred in its box: the look of every heading.
runtime::Placement heading(const std::string& text, double size, int colour, double x, double y,
                           double w);

}  // namespace rolvanes::art

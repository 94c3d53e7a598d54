// The game's tank emblem: the picture of the window's icon and of the installed application icons.
// One vector drawing, so the icon in the taskbar, the menu and the software centre is the same
// picture at every size.
#pragma once

#include <cairo.h>

namespace rolvanes::render {

// The emblem's drawing box, in its own units; the drawing keeps inside it.
inline constexpr double kTankEmblemSize = 64;

// Paints the emblem into the box (0, 0)–(size, size) of `cr`'s user space, on whatever is there
// (the box's corners stay untouched, so a cleared surface keeps them transparent). The caller's
// transformation and source are restored afterwards.
void paintTankEmblem(cairo_t* cr, double size);

}  // namespace rolvanes::render

#pragma once

// A picture that lies along a piece of ground, such as a moving platform's clip: it sits on one
// end of the surface and turns with it. Positions in pixels (y down), rotation in degrees,
// clockwise on screen. The attacher shares the surface's end vectors (which are themselves
// shared with whatever moves the surface) and holds no reference to the surface itself.

#include "keltoengine/graphics/DisplayAttacher2.hpp"

namespace keltoengine {

class Surface;

// A DisplayAttacher2 on a surface's two end vectors: the picture sits on vectorA and turns with
// the surface. Reversed, it sits on vectorB and points the other way (180 degrees apart).
class SurfaceAttacher : public DisplayAttacher2 {
  public:
    SurfaceAttacher(std::shared_ptr<AttachableDisplay> disp,
                    const std::shared_ptr<Surface>& surface, double offset = 0,
                    double multiplier = 1, bool reverse = false);
};

}  // namespace keltoengine

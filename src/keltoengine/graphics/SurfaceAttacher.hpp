#pragma once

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

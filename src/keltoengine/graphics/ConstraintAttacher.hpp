#pragma once

#include "keltoengine/graphics/DisplayAttacher2.hpp"

namespace keltoengine {

class SpringConstraint;

// A DisplayAttacher2 on the positions of a spring's two particles: the picture sits on
// particleA and turns with the spring (reversed: sits on particleB, points back at particleA).
class ConstraintAttacher : public DisplayAttacher2 {
  public:
    ConstraintAttacher(std::shared_ptr<AttachableDisplay> disp,
                       const std::shared_ptr<SpringConstraint>& spring, double offset = 0,
                       double multiplier = 1, bool reverse = false);
};

}  // namespace keltoengine

#pragma once

// A picture that lies along a spring, such as a beam drawn between the two particles it joins:
// it sits on one end and turns with the line to the other. The rotation is in degrees,
// clockwise on screen; `offset` (degrees) and `multiplier` work as in DisplayAttacher2.
//
// Ownership: the attacher takes the two particles' shared position vectors when it is built and
// holds neither the spring nor the particles; dispose() drops the vectors.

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

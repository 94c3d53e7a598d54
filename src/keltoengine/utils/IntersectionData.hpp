#pragma once

namespace keltoengine {

// Parameters of a crossing along two lines: 0 at a line's vectorA, 1 at its vectorB. Not limited
// to [0, 1]; callers that care about segments test the range themselves.
struct IntersectionData {
    double t1 = 0;
    double t2 = 0;
};

}  // namespace keltoengine

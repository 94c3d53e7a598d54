#pragma once

// The answer of MathEngine::linesIntersection: where two lines cross, as a parameter along each
// (a plain value, no units, no references to the lines).

namespace keltoengine {

// Parameters of a crossing along two lines: 0 at a line's vectorA, 1 at its vectorB. Not limited
// to [0, 1]; callers that care about segments test the range themselves.
struct IntersectionData {
    double t1 = 0;
    double t2 = 0;
};

}  // namespace keltoengine

#pragma once

// A directed segment over two shared end vectors: moving an end object moves the line. The
// engine builds lines once per surface; the geometry kernels in MathEngine also take plain end
// points so that a step never has to allocate a temporary Line.

#include <memory>

#include "keltoengine/core/MyVector.hpp"

namespace keltoengine {

class DrawingContext;

class Line {
  public:
    std::shared_ptr<MyVector> vectorA;
    std::shared_ptr<MyVector> vectorB;
    // Normal of the latest getNormal(); meaningful only once hasLastNormal is true.
    MyVector lastNormal;
    bool hasLastNormal = false;
    // Length computed by the latest distance().
    double lastDistance = 0;

    Line(std::shared_ptr<MyVector> a, std::shared_ptr<MyVector> b);

    // New vector vectorB - vectorA, computed on every call.
    MyVector vector() const { return {vectorB->x - vectorA->x, vectorB->y - vectorA->y}; }
    // Length of the segment; also kept in lastDistance.
    double distance();
    // Moves both ends (and so whatever owns them) by v.
    void addVector(const MyVector& v);
    // Point at parameter t; with clamp, t outside [0, 1] gives a copy of the nearer end.
    MyVector pointOnLine(double t, bool clamp = true) const {
        return pointOnSegment(*vectorA, *vectorB, t, clamp);
    }
    static MyVector pointOnSegment(const MyVector& a, const MyVector& b, double t, bool clamp);
    // Unit normal (-vy, vx)/|v|, stored in lastNormal; the reference stays valid with the line.
    const MyVector& getNormal();
    void render(DrawingContext& g) const;
};

}  // namespace keltoengine

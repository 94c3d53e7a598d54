#pragma once

// The engine's mutable 2D vector of doubles, in stage pixels (x right, y down).
//
// Angles come in three conventions, all in degrees, and each operation names the one it uses:
//   direction angle  0 = +x, 90 = +y, result in [-180, 180)   toAngle, angleTo,
//   MathEngine::getAngle bearing          0 = up (-y), 90 = right, result [-90, 270)  getAngle,
//   setAngle, rotate drop angle       0 = down (+y), 90 = right                    vectorFromAngle
// bearing = direction + 90 = 180 - drop. Positive turns are clockwise on screen.
//
// Vectors that several objects follow (a particle's position as a surface end or a display
// anchor) are shared as std::shared_ptr<MyVector>; results are plain values. Mutators change the
// vector in place and return it so calls chain; the const operations build new vectors.

#include <cmath>
#include <string>

namespace keltoengine {

class DrawingContext;

struct MyVector {
    double x = 0;
    double y = 0;

    constexpr MyVector() = default;
    constexpr MyVector(double x_, double y_) : x(x_), y(y_) {}

    static MyVector vectorBetween(const MyVector& a, const MyVector& b) {
        return {b.x - a.x, b.y - a.y};
    }
    // Drop-angle convention: 0 points down, 90 right.
    static MyVector vectorFromAngle(double angle, double length = 1);
    // Direction angle of (x, y).
    static double toAngle(double x, double y);

    MyVector& add(const MyVector& v) {
        x += v.x;
        y += v.y;
        return *this;
    }
    MyVector& subtract(const MyVector& v) {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    MyVector& times(double s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Dividing by zero leaves the vector as it was.
    MyVector& divide(double s) {
        if (s != 0) {
            x /= s;
            y /= s;
        }
        return *this;
    }
    MyVector& plus(double s) {
        x += s;
        y += s;
        return *this;
    }
    MyVector& minus(double s) {
        x -= s;
        y -= s;
        return *this;
    }
    // Scales to |length| (the sign is dropped). A zero vector stays zero rather than turning
    // into not-a-number, so a careless caller cannot poison a whole world.
    MyVector& normalize(double length = 1);
    MyVector& reverse() {
        x = -x;
        y = -y;
        return *this;
    }
    MyVector& setPos(double x_, double y_) {
        x = x_;
        y = y_;
        return *this;
    }
    // Turns by a bearing difference (clockwise on screen for positive degrees), keeping length.
    MyVector& rotate(double degrees);
    // Points the vector along a bearing, keeping its magnitude.
    void setAngle(double bearing);

    MyVector clone() const { return *this; }
    // A quarter turn clockwise on screen, scaled, not normalized.
    MyVector getNormal(double scale = 1) const { return {-y * scale, x * scale}; }
    MyVector vectorTo(const MyVector& v) const { return {v.x - x, v.y - y}; }

    double dot(const MyVector& v) const { return x * v.x + y * v.y; }
    double perp(const MyVector& v) const { return x * v.y - y * v.x; }
    double getMagnitude() const { return std::sqrt(x * x + y * y); }
    double getMagnitudeSquared() const { return x * x + y * y; }
    double distanceTo(const MyVector& v) const { return std::sqrt(distanceSquaredTo(v)); }
    double distanceSquaredTo(const MyVector& v) const {
        const double dx = x - v.x;
        const double dy = y - v.y;
        return dx * dx + dy * dy;
    }
    // Bearing of the vector, in [-90, 270); a zero vector has bearing -90.
    double getAngle() const;
    // Direction angle from this point to v.
    double angleTo(const MyVector& v) const;

    void renderFrom(double fromX, double fromY, DrawingContext& g, int colour = 0x660066) const;
    std::string toString() const;

    bool operator==(const MyVector&) const = default;
};

// Shortest round-trip decimal form of a double, as the engine's toString texts use it.
std::string formatNumber(double value);

}  // namespace keltoengine

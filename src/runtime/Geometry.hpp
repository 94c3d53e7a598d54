// Plain geometry values of the display list: points, axis-aligned rectangles and 2D affine
// matrices. All in display units (stage pixels), x to the right, y downwards, angles in degrees
// clockwise on the screen. These are values: copy them freely, nothing here is shared.
#pragma once

namespace runtime {

struct Point {
    double x = 0;
    double y = 0;
};

// An axis-aligned box. A rectangle with zero or negative width or height is empty: it overlaps
// nothing, and uniting it with another rectangle yields the other one.
struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return !(width > 0) || !(height > 0); }

    // True when the two boxes share an area; boxes that only touch along an edge do not.
    bool intersects(const Rectangle& other) const;
    bool containsPoint(Point p) const;  // edges count as inside
    // The smallest box holding both; an empty operand is ignored.
    Rectangle unionWith(const Rectangle& other) const;
    bool operator==(const Rectangle&) const = default;
};

// | a c tx |
// | b d ty |  maps (x, y) to (a·x + c·y + tx, b·x + d·y + ty).
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // The transform of a display object: scale, then rotate (degrees, clockwise on the screen),
    // then translate.
    static Matrix compose(double x, double y, double rotationDeg, double scaleX, double scaleY);
    Point apply(Point p) const;
    // `this` after `first`: (m.then(n)).apply(p) == n.apply(m.apply(p)).
    Matrix then(const Matrix& next) const;
    // The inverse; a singular matrix (a zero scale) inverts to the matrix that maps every point
    // to the translation's inverse, so conversions stay finite.
    Matrix inverted() const;
    // The bounding box of `r`'s four corners after this transform.
    Rectangle transformBox(const Rectangle& r) const;
};

}  // namespace runtime

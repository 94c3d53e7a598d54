/*
 * Does the arithmetic for boxes and affine transforms. The methods compute from their operands and
 * return new values, so there is no shared state and no required order of calls. Box transforms go
 * through apply, corner by corner.
 */
#include "runtime/Geometry.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace runtime {

bool Rectangle::intersects(const Rectangle& o) const {
    if (isEmpty() || o.isEmpty()) return false;
    return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
}

bool Rectangle::containsPoint(Point p) const {
    return p.x >= x && p.x <= right() && p.y >= y && p.y <= bottom();
}

Rectangle Rectangle::unionWith(const Rectangle& o) const {
    if (o.isEmpty()) return *this;
    if (isEmpty()) return o;
    const double l = std::min(x, o.x), t = std::min(y, o.y);
    return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
}

Matrix Matrix::compose(double x, double y, double rotationDeg, double scaleX, double scaleY) {
    Matrix m;
    if (rotationDeg == 0) {
        m.a = scaleX;
        m.d = scaleY;
    } else {
        const double r = rotationDeg * std::numbers::pi / 180.0;
        const double cs = std::cos(r), sn = std::sin(r);
        // Scale is applied before rotation. At 90 degrees with unit scale, (1, 0) maps to (0, 1),
        // which is downwards on the screen.
        m.a = cs * scaleX;
        m.b = sn * scaleX;
        m.c = -sn * scaleY;
        m.d = cs * scaleY;
    }
    m.tx = x;
    m.ty = y;
    return m;
}

Point Matrix::apply(Point p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}

Matrix Matrix::then(const Matrix& n) const {
    Matrix r;
    r.a = n.a * a + n.c * b;
    r.b = n.b * a + n.d * b;
    r.c = n.a * c + n.c * d;
    r.d = n.b * c + n.d * d;
    r.tx = n.a * tx + n.c * ty + n.tx;
    r.ty = n.b * tx + n.d * ty + n.ty;
    return r;
}

Matrix Matrix::inverted() const {
    const double det = a * d - b * c;
    Matrix r;
    if (det == 0 || !std::isfinite(det)) {
        r.a = r.b = r.c = r.d = 0;
        r.tx = -tx;
        r.ty = -ty;
        return r;
    }
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // Uses the inverted linear part computed just above, so these two lines must come after it.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Rectangle Matrix::transformBox(const Rectangle& r) const {
    // All four corners are needed because rotation can make any of them the extreme: turning {0,
    // 0, 10, 20} by 90 degrees gives about {-20, 0, 20, 10}.
    const Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
                        apply({r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (const Point& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rr = std::max(rr, q.x);
        bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
}

}  // namespace runtime

#include "keltoengine/core/MyVector.hpp"

#include <charconv>
#include <cmath>

#include "keltoengine/graphics/DrawingContext.hpp"
#include "keltoengine/utils/MathEngine.hpp"

namespace keltoengine {

MyVector MyVector::vectorFromAngle(double angle, double length) {
    return {std::sin(angle * MathEngine::toRad) * length,
            std::cos(angle * MathEngine::toRad) * length};
}

double MyVector::toAngle(double x, double y) {
    return MathEngine::getAngle(0, 0, x, y);
}

MyVector& MyVector::normalize(double length) {
    const double m = getMagnitude();
    if (m == 0) return *this;
    length = std::fabs(length);
    x = x / m * length;
    y = y / m * length;
    return *this;
}

MyVector& MyVector::rotate(double degrees) {
    setAngle(getAngle() + degrees);
    return *this;
}

// Evaluated in exactly this form (sin/cos of -bearing - 180) so that turned positions stay
// bit-for-bit reproducible; mathematically x = m sin(bearing), y = -m cos(bearing).
void MyVector::setAngle(double bearing) {
    const double m = getMagnitude();
    const double a = (-bearing - 180) * std::numbers::pi / 180;
    x = std::sin(a) * m;
    y = std::cos(a) * m;
}

double MyVector::getAngle() const {
    return MathEngine::getAngle(0, 0, x, y) + 90;
}

double MyVector::angleTo(const MyVector& v) const {
    return MathEngine::getAngle(x, y, v.x, v.y);
}

void MyVector::renderFrom(double fromX, double fromY, DrawingContext& g, int colour) const {
    g.lineStyle(1, colour);
    g.moveTo(fromX, fromY);
    g.lineTo(fromX + x, fromY + y);
}

std::string MyVector::toString() const {
    return "Vector: x: " + formatNumber(x) + ", y: " + formatNumber(y);
}

std::string formatNumber(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // also for -0
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace keltoengine

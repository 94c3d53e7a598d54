#include "keltoengine/core/MyVector.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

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

// The shortest digits that read back as the same double, laid out in plain decimal notation
// while the decimal point stays within 21 places left or 6 places right of them (12800, 0.000001,
// 100000), and in exponent form outside that (1e+21, 1e-7). Left to itself, to_chars picks
// whichever form is shorter and writes 100000 as "1e+05" and 0.000001 as "1e-06".
std::string formatNumber(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // also for -0
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    std::string digits(1, text[0]);
    if (e > 1) digits.append(text.substr(2, e - 2));  // the digits after "d."
    int exponent = 0;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    exponent);
    const int k = static_cast<int>(digits.size());
    const int n = exponent + 1;  // where the decimal point falls, counted from the first digit
    std::string out = value < 0 ? "-" : "";
    if (k <= n && n <= 21) {
        out += digits;
        out.append(static_cast<std::size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        out += digits.substr(0, static_cast<std::size_t>(n));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out += digits;
    } else {
        out += digits[0];
        if (k > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += n - 1 < 0 ? "e-" : "e+";
        out += std::to_string(std::abs(n - 1));
    }
    return out;
}

}  // namespace keltoengine

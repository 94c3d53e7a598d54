#include "host/video/Yuv420.hpp"

#include <cstddef>

namespace rolvanes::host {

namespace {

// BT.601 in 16.16 fixed point, for 8-bit full-range R, G, B in.
constexpr int kYr = 16829, kYg = 33039, kYb = 6416;    // × 219/255
constexpr int kUr = -9714, kUg = -19070, kUb = 28784;  // × 224/255
constexpr int kVr = 28784, kVg = -24103, kVb = -4681;
constexpr int kHalf = 1 << 15;

}  // namespace

void argbToYuv420(const unsigned char* argb, int stride, int width, int firstRow, int lastRow,
                  const YuvPlanes& out) {
    // Luma and chroma in separate plain loops over a row, which the compiler turns into vector
    // code (see the CMake lists); one loop doing both does not vectorize.
    for (int y = firstRow; y < lastRow; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(argb + std::ptrdiff_t(y) * stride);
        std::uint8_t* luma = out.y + std::ptrdiff_t(y) * out.yStride;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            luma[x] = static_cast<std::uint8_t>(16 + ((kYr * r + kYg * g + kYb * b + kHalf) >> 16));
        }
    }
    for (int y = firstRow; y + 1 < lastRow; y += 2) {
        const auto* top = reinterpret_cast<const std::uint32_t*>(argb + std::ptrdiff_t(y) * stride);
        const auto* bottom =
            reinterpret_cast<const std::uint32_t*>(argb + std::ptrdiff_t(y + 1) * stride);
        std::uint8_t* u = out.u + std::ptrdiff_t(y / 2) * out.uStride;
        std::uint8_t* v = out.v + std::ptrdiff_t(y / 2) * out.vStride;
        for (int x = 0; x < width / 2; ++x) {
            const std::uint32_t p0 = top[2 * x], p1 = top[2 * x + 1];
            const std::uint32_t p2 = bottom[2 * x], p3 = bottom[2 * x + 1];
            // Sums of four: the shift by 18 takes the mean's 2 bits with the 16 of fraction.
            const int r = int((p0 >> 16) & 0xFF) + int((p1 >> 16) & 0xFF) + int((p2 >> 16) & 0xFF) +
                          int((p3 >> 16) & 0xFF);
            const int g = int((p0 >> 8) & 0xFF) + int((p1 >> 8) & 0xFF) + int((p2 >> 8) & 0xFF) +
                          int((p3 >> 8) & 0xFF);
            const int b = int(p0 & 0xFF) + int(p1 & 0xFF) + int(p2 & 0xFF) + int(p3 & 0xFF);
            u[x] = static_cast<std::uint8_t>(128 +
                                             ((kUr * r + kUg * g + kUb * b + (kHalf << 2)) >> 18));
            v[x] = static_cast<std::uint8_t>(128 +
                                             ((kVr * r + kVg * g + kVb * b + (kHalf << 2)) >> 18));
        }
    }
}

}  // namespace rolvanes::host

// The largest difference of any channel between two pictures of the same size: how the
// renderer's fast paths are held to the plain drawing they stand in for, within a few levels.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "render/Renderer.hpp"

namespace testsupport {

inline int worstDifference(const rolvanes::render::Renderer& a,
                           const rolvanes::render::Renderer& b) {
    int worst = 0;
    for (int y = 0; y < a.canvas().height(); ++y)
        for (int x = 0; x < a.canvas().width(); ++x) {
            std::uint32_t p = a.pixel(x, y), q = b.pixel(x, y);
            for (int k = 0; k < 32; k += 8)
                worst = std::max(worst, std::abs(int((p >> k) & 0xff) - int((q >> k) & 0xff)));
        }
    return worst;
}

}  // namespace testsupport

// How many pixels of a stage box change when something is taken out of the picture: the check
// that a text, a backdrop or a prop really shows, whatever it is drawn with.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "render/Renderer.hpp"
#include "runtime/Geometry.hpp"
#include "runtime/Stage.hpp"

namespace testsupport {

// Renders `stage`, calls `takeAway()`, renders again, calls `putBack()`, and counts the pixels of
// `box` (stage units, clipped to the 640 × 480 stage) that differ between the two pictures.
template <class TakeAway, class PutBack>
int changedPixels(rolvanes::render::Renderer& renderer, runtime::Stage& stage,
                  const runtime::Rectangle& box, TakeAway takeAway, PutBack putBack) {
    auto forEachPixel = [&](auto f) {
        for (int y = std::max(0, int(box.top())); y < std::min(480, int(box.bottom())); ++y)
            for (int x = std::max(0, int(box.left())); x < std::min(640, int(box.right())); ++x)
                f(x, y);
    };
    renderer.render(stage);
    std::vector<std::uint32_t> with;
    forEachPixel([&](int x, int y) { with.push_back(renderer.pixel(x, y)); });
    takeAway();
    renderer.render(stage);
    putBack();
    int changed = 0;
    std::size_t i = 0;
    forEachPixel([&](int x, int y) { changed += renderer.pixel(x, y) != with[i++]; });
    return changed;
}

}  // namespace testsupport

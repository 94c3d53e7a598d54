// The first clip of a symbol anywhere under a container (a screen on the stage, say), or null.
#pragma once

#include <memory>
#include <string>

#include "runtime/DisplayObjectContainer.hpp"
#include "runtime/MovieClip.hpp"

namespace testsupport {

inline std::shared_ptr<runtime::MovieClip> findClip(const runtime::DisplayObjectContainer& c,
                                                    const std::string& symbol) {
    for (int i = 0; i < c.numChildren(); ++i) {
        auto child = c.getChildAt(i);
        auto clip = std::dynamic_pointer_cast<runtime::MovieClip>(child);
        if (clip && clip->symbolName() == symbol) return clip;
        if (auto inner = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(child))
            if (auto found = findClip(*inner, symbol)) return found;
    }
    return nullptr;
}

}  // namespace testsupport

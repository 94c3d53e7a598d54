#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace keltoengine {

class ArrayUtils {
  public:
    // Removes the first element that is `item` itself, keeping the order of the rest. Returns
    // whether it was there; the list is untouched when it was not.
    template <class T, class U>
    static bool popItem(std::vector<std::shared_ptr<T>>& list, const U* item) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].get() == item) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }
};

}  // namespace keltoengine

#pragma once

// List helpers for the assemblies' member lists (std::vector of std::shared_ptr), where a member
// is found by identity and the order of the rest must survive its removal: the broad phase's
// insertion sort counts on lists that are nearly sorted already, and constraints are solved in
// list order.

#include <cstddef>
#include <memory>
#include <vector>

namespace keltoengine {

class ArrayUtils {
  public:
    // Removes the first element that is `item` itself, keeping the order of the rest, and hands
    // back the removed entry: the caller then holds the object, so it outlives its slot even when
    // the list held the last reference. Null (and the list untouched) when it was not there.
    template <class T, class U>
    static std::shared_ptr<T> popItem(std::vector<std::shared_ptr<T>>& list, const U* item) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].get() == item) {
                std::shared_ptr<T> entry = std::move(list[i]);
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return entry;
            }
        }
        return nullptr;
    }
};

}  // namespace keltoengine

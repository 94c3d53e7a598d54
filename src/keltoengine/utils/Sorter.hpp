#pragma once

// In-place stable sorting of the engine's lists. The broad phase keeps lists in ascending minX
// and objects move little per step, so an insertion sort does one comparison per element on an
// already ordered list and never allocates.

#include <cstddef>
#include <utility>
#include <vector>

namespace keltoengine {

class Sorter {
  public:
    // Insertion sort: swaps neighbours only while compare(left, right) is exactly 1, so equal
    // elements keep their order.
    template <class T, class Compare>
    static void bubbleSort(std::vector<T>& list, Compare compare) {
        for (std::size_t i = 1; i < list.size(); ++i) {
            for (std::size_t j = i; j > 0 && compare(list[j - 1], list[j]) == 1; --j) {
                std::swap(list[j - 1], list[j]);
            }
        }
    }

    // 1 when a's minX is greater, -1 when smaller, 0 when equal (pointer-like arguments).
    template <class P>
    static int collidableObjectSorter(const P& a, const P& b) {
        if (a->minX > b->minX) return 1;
        if (a->minX < b->minX) return -1;
        return 0;
    }
    template <class P>
    static int particleSorter(const P& a, const P& b) {
        return collidableObjectSorter(a, b);
    }
    template <class P>
    static int surfaceSorter(const P& a, const P& b) {
        return collidableObjectSorter(a, b);
    }
    template <class P>
    static int KeltoObjectSorter(const P& a, const P& b) {
        return collidableObjectSorter(a, b);
    }
    // Ascending rest length; bounds-mode constraints (-1) come first.
    template <class P>
    static int constraintSorter(const P& a, const P& b) {
        if (a->restLength() > b->restLength()) return 1;
        if (a->restLength() < b->restLength()) return -1;
        return 0;
    }
};

}  // namespace keltoengine

#pragma once

// Circle lists' last refresh within one collision pass, kept per world (in its SweepContext).
//
// Within a pass only the exact tests move anything, and every push names the assembly whose
// member it moved (PushLog). So a list of circles whose assembly has not been pushed since the
// list was last refreshed would refresh to the very same boxes in the very same order: its last
// fill is kept and handed out again. (Tanks queued beyond x 10000 all report an assembly box
// starting at 10000, so every pair of them is offered, and each meeting refreshes both tanks'
// circle lists; this keeps those refreshes cheap.)

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "keltoengine/collisions/PushLog.hpp"
#include "keltoengine/collisions/SweepArena.hpp"
#include "keltoengine/particles/CircleParticle.hpp"

namespace keltoengine {

class KeltoObject;

namespace sweep {

using Circles = std::vector<std::shared_ptr<CircleParticle>>;

struct Memo {
    const void* list = nullptr;
    std::uint64_t pass = 0;
    std::uint64_t stamp = 0;
    const KeltoObject* owner = nullptr;
    std::size_t movable = 0;
    std::vector<Entry> entries;
    int pins = 0;
};

class Memos {
  public:
    static constexpr std::size_t kSlots = 256;
    // Lists are stored by the slot their address hashes to (one list per slot).
    static std::size_t indexOf(const void* list) { return PushLog::slotOf(list, kSlots); }
    Memo& slotOf(const void* list) { return memos_[indexOf(list)]; }

    // The memo `m` (the list's slot) when it stands for a refresh of the list now, or null.
    static Memo* validAt(Memo& m, const Circles& list, std::size_t n, std::uint64_t pass,
                         const PushLog& pushes) {
        if (m.list != &list || m.pass != pass || m.entries.size() != n || m.owner == nullptr ||
            pushes.stampOf(m.owner) > m.stamp) {
            return nullptr;
        }
        // Within a pass a list is re-sorted only by a fill, which renews or forgets its memo; the
        // ends are checked all the same.
        if (n > 0 && (m.entries.front().object != list.front().get() ||
                      m.entries.back().object != list.back().get())) {
            return nullptr;
        }
        return &m;
    }
    Memo* valid(const Circles& list, std::size_t n, std::uint64_t pass, const PushLog& pushes) {
        return validAt(slotOf(&list), list, n, pass, pushes);
    }
    // The list was sorted behind the memo's back: it no longer vouches for the list's order.
    void forget(const void* list) {
        Memo& m = slotOf(list);
        if (m.list == list) m.list = nullptr;
    }

  private:
    std::array<Memo, kSlots> memos_;
};

// Refreshes every circle of the list straight into its memo, in list order. Returns whether the
// list came out in the order the insertion sort leaves it in (it swaps only two present
// neighbours out of order); when it did not, the memo's entries are not yet sorted.
inline bool refreshIntoMemo(Memo& m, Circles& list, std::size_t n, std::uint64_t pass,
                            std::uint64_t stamp) {
    m.list = &list;
    m.pass = pass;
    m.stamp = stamp;
    m.entries.resize(n);
    Entry* e = m.entries.data();
    const std::shared_ptr<CircleParticle>* members = list.data();
    // In locals: the memo's own fields would be stored and reloaded on every member.
    const KeltoObject* owner = n > 0 && members[0] ? members[0]->parent : nullptr;
    // The run is finished in the same walk; a queue's lists mostly come out of the refresh in
    // order already, and then the sort and a second walk are left out.
    double reach = -std::numeric_limits<double>::infinity();
    std::size_t movable = 0;
    bool inOrder = true;
    // The left edge of the circle before, or minus infinity after a gap (nothing moves past one).
    double previousMinX = -std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < n; ++i) {
        CircleParticle* o = members[i].get();
        Entry& x = e[i];
        if (o == nullptr) {
            markNull(x);
            owner = nullptr;
            previousMinX = -std::numeric_limits<double>::infinity();
            extendRun(x, reach, movable);
            continue;
        }
        o->updateBoundingBox();
        x.object = o;
        copyMember(*o, x);
        inOrder &= !(previousMinX > x.minX);
        previousMinX = x.minX;
        extendRun(x, reach, movable);
        if (o->parent != owner || x.raycast) owner = nullptr;
    }
    m.movable = movable;
    m.owner = owner;
    return inOrder;
}

// Refreshes a circle list straight into its memo (m, the list's slot), which then stands for
// that refresh until a member of the list's assembly is pushed (pushes after `stamp`), and hands
// out its run. A list is kept only when every member belongs to one assembly and none is swept (a
// swept circle's box also depends on its previous position). Returns false, having done nothing,
// when the slot is held by a run in use or no sweep is under way.
inline bool fillMemo(Memo& m, Arena& arena, Circles& list, std::size_t n, std::uint64_t pass,
                     std::uint64_t stamp, Run& run) {
    if (m.pins != 0 || arena.frame() == nullptr) return false;
    if (!refreshIntoMemo(m, list, n, pass, stamp)) {
        sortTogether(list, m.entries.data(), n);
        m.movable = finishRun(m.entries.data(), n);
    }
    run = runOf(arena, m.entries, m.pins, m.movable);
    return true;
}

}  // namespace sweep
}  // namespace keltoengine

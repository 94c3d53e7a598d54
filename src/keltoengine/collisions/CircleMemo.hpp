#pragma once

// Circle lists' last refresh within one collision pass, kept per world (in its SweepContext).
//
// Within a pass only the exact tests move anything, and every push names the assembly whose
// member it moved (PushLog). So a list of circles whose assembly has not been pushed since the
// list was last refreshed would refresh to the very same boxes in the very same order: its last
// fill is kept and handed out again. Two such lists whose members' boxes lie apart cannot touch,
// and a two-list sweep between them would change nothing at all; it is skipped. (Tanks queued
// beyond x 10000 all report an assembly box starting at 10000, so every pair of them is offered;
// this keeps those offers cheap.)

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
class SweepContext;

namespace sweep {

using Circles = std::vector<std::shared_ptr<CircleParticle>>;

struct Memo {
    const void* list = nullptr;
    std::uint64_t pass = 0;
    std::uint64_t stamp = 0;
    const KeltoObject* owner = nullptr;
    std::size_t movable = 0;
    // The union of the eligible members' boxes.
    double minX = 0;
    double maxX = 0;
    double minY = 0;
    double maxY = 0;
    std::vector<Entry> entries;
    int pins = 0;
};

// Whether the union boxes of two memos lie apart.
inline bool apart(const Memo& a, const Memo& b) {
    return a.maxX < b.minX || b.maxX < a.minX || a.maxY < b.minY || b.maxY < a.minY;
}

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
    double minX = std::numeric_limits<double>::infinity();
    double minY = minX;
    double maxX = -minX;
    double maxY = -minX;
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
        if (!x.eligible) continue;
        minX = std::min(minX, x.minX);
        maxX = std::max(maxX, x.maxX);
        minY = std::min(minY, x.minY);
        maxY = std::max(maxY, x.maxY);
    }
    m.movable = movable;
    m.owner = owner;
    m.minX = minX;
    m.maxX = maxX;
    m.minY = minY;
    m.maxY = maxY;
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

// Whether refreshing both circle lists would change nothing and no member of one can reach the
// other, so that a sweep between them can be left out.
bool apart(SweepContext& context, const Circles& listA, std::size_t nA, const Circles& listB,
           std::size_t nB);

// Assemblies made of circles alone whose circles lie apart: meeting them changes nothing.
bool idlePair(SweepContext& context, const KeltoObject& a, const KeltoObject& b);

// The same question asked for every pair the sweep over a world's assemblies offers. Tanks queued
// past x 10000 all report a box from 10000 on, so every pair of them is offered, and nearly all
// are idle: what an assembly's answer needs (its circle list and that list's memo slot) is looked
// up once per sweep, not once per pair.
class IdleProbes {
  public:
    // False when a sweep already holds the probes (sweeps over assemblies do not nest today).
    bool begin(SweepContext& context, const Run& run);
    void end() { busy_ = false; }
    bool idle(std::size_t i, std::size_t j) const {
        const Probe& a = probes_[i];
        const Probe& b = probes_[j];
        if (a.circles == nullptr || b.circles == nullptr) return false;
        const Memo* ma = Memos::validAt(*a.slot, *a.circles, a.n, pass_, *pushes_);
        if (ma == nullptr) return false;
        const Memo* mb = Memos::validAt(*b.slot, *b.circles, b.n, pass_, *pushes_);
        if (mb == nullptr) return false;
        return apart(*ma, *mb);
    }

  private:
    struct Probe {
        // Null: not circles alone.
        const Circles* circles = nullptr;
        std::size_t n = 0;
        Memo* slot = nullptr;
    };
    std::vector<Probe> probes_;
    const PushLog* pushes_ = nullptr;
    std::uint64_t pass_ = 0;
    bool busy_ = false;
};

}  // namespace sweep
}  // namespace keltoengine

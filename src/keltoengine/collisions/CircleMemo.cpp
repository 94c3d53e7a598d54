#include "keltoengine/collisions/CircleMemo.hpp"

#include <algorithm>
#include <limits>

#include "keltoengine/collisions/SweepContext.hpp"
#include "keltoengine/core/KeltoObject.hpp"
#include "keltoengine/particles/CircleParticle.hpp"

namespace keltoengine::sweep {

namespace {

bool boxesApart(const Memo& a, const Memo& b) {
    return a.maxX < b.minX || b.maxX < a.minX || a.maxY < b.minY || b.maxY < a.minY;
}

bool onlyCircles(const KeltoObject& o) {
    return o.surfaces.empty() && o.polygons.empty() && o.keltoObjects.empty();
}

// Refreshes every circle of the list straight into its memo, in list order. Returns whether the
// list came out in the order the insertion sort leaves it in (it swaps only two present
// neighbours out of order); when it did not, the memo's entries are not yet sorted.
bool refreshIntoMemo(Memo& m, Circles& list, std::size_t n, std::uint64_t pass,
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

}  // namespace

Memo* Memos::validAt(Memo& m, const Circles& list, std::size_t n, std::uint64_t pass,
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

bool fillMemo(SweepContext& context, Circles& list, std::size_t n, Run& run) {
    Memo& m = context.memos.slotOf(&list);
    if (m.pins != 0 || context.arena.frame() == nullptr) return false;
    if (!refreshIntoMemo(m, list, n, context.currentPass, context.pushes.count())) {
        sortTogether(list, m.entries.data(), n);
        m.movable = finishRun(m.entries.data(), n);
    }
    run = runOf(context.arena, m.entries, m.pins, m.movable);
    return true;
}

bool apart(SweepContext& context, const Circles& listA, std::size_t nA, const Circles& listB,
           std::size_t nB) {
    if (context.currentPass == 0) return false;
    const Memo* a = context.memos.valid(listA, nA, context.currentPass, context.pushes);
    if (a == nullptr) return false;
    const Memo* b = context.memos.valid(listB, nB, context.currentPass, context.pushes);
    if (b == nullptr) return false;
    return boxesApart(*a, *b);
}

bool idlePair(SweepContext& context, const KeltoObject& a, const KeltoObject& b) {
    return onlyCircles(a) && onlyCircles(b) &&
           apart(context, a.particles, a.particles.size(), b.particles, b.particles.size());
}

bool IdleProbes::begin(SweepContext& context, const Run& run) {
    if (busy_) return false;
    busy_ = true;
    pushes_ = &context.pushes;
    pass_ = context.currentPass;
    if (probes_.size() < run.size) probes_.resize(run.size);
    for (std::size_t i = 0; i < run.size; ++i) {
        Probe& p = probes_[i];
        const auto* o = static_cast<const KeltoObject*>(run[i].object);
        // A fixed assembly's lists are not refreshed by the sweeps, so they have no memos.
        if (pass_ == 0 || o == nullptr || o->fixed() || !onlyCircles(*o)) {
            p = Probe{};
            continue;
        }
        p.circles = &o->particles;
        p.n = o->particles.size();
        p.slot = &context.memos.slotOf(p.circles);
    }
    return true;
}

bool IdleProbes::idle(std::size_t i, std::size_t j) const {
    const Probe& a = probes_[i];
    const Probe& b = probes_[j];
    if (a.circles == nullptr || b.circles == nullptr) return false;
    const Memo* ma = Memos::validAt(*a.slot, *a.circles, a.n, pass_, *pushes_);
    if (ma == nullptr) return false;
    const Memo* mb = Memos::validAt(*b.slot, *b.circles, b.n, pass_, *pushes_);
    if (mb == nullptr) return false;
    return boxesApart(*ma, *mb);
}

}  // namespace keltoengine::sweep

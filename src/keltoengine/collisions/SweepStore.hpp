#pragma once

// The broad phase's working store, behind DetectionBroadPhase.cpp alone: the entries a sweep
// reads its boxes and flags from, the scratch arena they live in, and what it keeps from one
// sweep to the next within a collision pass (the fixed members' boxes, the circle lists' memos,
// the record of which assemblies were pushed). Everything here exists so that a step re-boxes
// and re-reads only what can have changed; none of it changes what the sweeps do.
//
// Single-threaded, like the whole engine.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include "keltoengine/core/KeltoObject.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/primitives/Surface.hpp"

namespace keltoengine::sweep {

// A member as the sweep sees it: its box and flags, copied once per sweep into one contiguous
// run so that the inner loops touch no object until a pair passes every box test. Nothing in a
// sweep changes a box (boxes change only when a list is refreshed) or a flag, so the copy is
// what the plain sweep would read.
struct Entry {
    double minX;
    double maxX;
    double minY;
    double maxY;
    // The largest maxX of this entry and every one before it: every entry before the first one
    // whose reach gets to x lies wholly left of x. Swept particles count as reaching everywhere,
    // because their path (from old2) may leave the box.
    double reach;
    void* object;
    bool eligible;
    bool fixed;
    bool raycast;
};

// Scratch space shared by all sweeps; sweeps nest (assemblies against assemblies), so each one
// takes a frame at the top and gives it back when done. A nested sweep may grow the buffer and
// move it, so sweeps hold indices, never pointers, across a test that can nest. It only grows
// while the largest lists are first met, so steady steps allocate nothing.
class Arena {
  public:
    Entry* data() { return entries_.data(); }
    std::size_t top() const { return top_; }
    std::size_t take(std::size_t n) {
        const std::size_t base = top_;
        if (top_ + n > entries_.size()) entries_.resize(std::max(2 * entries_.size(), top_ + n));
        top_ += n;
        return base;
    }
    void release(std::size_t base) { top_ = base; }
    // Room for n more without growing: sized when a list is first met, so that a later fall back
    // to the arena (a memo slot held by another run, a cache slot lost) finds the space there.
    void reserveAhead(std::size_t n) {
        if (top_ + n > entries_.size()) entries_.resize(std::max(2 * entries_.size(), top_ + n));
    }

  private:
    std::vector<Entry> entries_;
    std::size_t top_ = 0;
};

inline Arena arena;
inline std::size_t largestList = 0;

struct Memo;

// A sweep's hold on scratch space: the arena above its base, and the memos its runs read from
// (a pinned memo is never overwritten by another list's fill while the run is in use).
class Frame {
  public:
    Frame() : base_(arena.top()), outer_(top) { top = this; }
    ~Frame() {
        unpinAll();
        arena.release(base_);
        top = outer_;
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    // False when this frame holds as many as it can: the caller then copies instead.
    bool pin(int& pins);
    void unpinAll();
    static inline Frame* top = nullptr;

  private:
    std::size_t base_;
    Frame* outer_;
    std::array<int*, 4> pinned_{};
    std::size_t count_ = 0;
};

// A run of entries: in the arena (by index, since nested sweeps may move the arena), or in a
// list cache (by pointer; caches hold shape lists only, whose tests never nest).
struct Run {
    const Entry* cached = nullptr;
    std::size_t base = 0;
    std::size_t size = 0;
    // Eligible members that the exact test might move: not fixed, or swept.
    std::size_t movable = 0;
    const Entry& operator[](std::size_t i) const {
        return cached != nullptr ? cached[i] : arena.data()[base + i];
    }
    const Entry* begin() const { return cached != nullptr ? cached : arena.data() + base; }
};

template <class T>
bool anyMovable(const std::vector<std::shared_ptr<T>>& list, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const T* o = list[i].get();
        // Fixed and not swept first: that is what the long lists (ground) are made of.
        if (o != nullptr && (!o->fixed() || o->raycast()) && o->collidable && o->active) {
            return true;
        }
    }
    return false;
}

inline void copyMember(const CollisionObject& o, Entry& x) {
    x.minX = o.minX;
    x.maxX = o.maxX;
    x.minY = o.minY;
    x.maxY = o.maxY;
    x.eligible = o.collidable & o.active;
    x.fixed = o.fixed();
    x.raycast = o.raycast();
}

inline void markNull(Entry& x) {
    x.object = nullptr;
    x.eligible = false;
    x.fixed = true;
    x.raycast = false;
    x.minX = x.maxX = x.minY = x.maxY = CollisionObject::notANumber;
}

// The same insertion sort, comparisons and swaps as sortList, run on the entries' minX (the
// members' own), moving the list's entries and any parallel arrays along.
template <class T, class... Parallel>
void sortTogether(std::vector<std::shared_ptr<T>>& list, Entry* e, std::size_t n,
                  Parallel*... parallel) {
    for (std::size_t i = 1; i < n; ++i) {
        for (std::size_t j = i; j > 0; --j) {
            const Entry& l = e[j - 1];
            const Entry& r = e[j];
            if (l.object == nullptr || r.object == nullptr || !(l.minX > r.minX)) break;
            std::swap(e[j - 1], e[j]);
            std::swap(list[j - 1], list[j]);
            (std::swap(parallel[j - 1], parallel[j]), ...);
        }
    }
}

// Sets the entry's reach from the reach of those before it, and counts it when it is movable.
// Without branches: a refresh walks a tank's ten circles hundreds of times a step.
inline void extendRun(Entry& x, double& reach, std::size_t& movable) {
    const double further = x.maxX > reach ? x.maxX : reach;
    reach = x.raycast ? std::numeric_limits<double>::infinity() : further;
    x.reach = reach;
    movable += static_cast<std::size_t>(x.eligible & (!x.fixed | x.raycast));
}

inline std::size_t finishRun(Entry* e, std::size_t n) {
    std::size_t movable = 0;
    double reach = -std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < n; ++i) extendRun(e[i], reach, movable);
    return movable;
}

// --- Static members within one collision pass --------------------------------------------------
//
// A fixed member's box is made of vectors that nothing in a collision pass moves: the tests push
// only movable particles and dynamic surfaces with movable ends, and game code runs between
// steps. So within one pass (one solveCollisions) a fixed member needs refreshing only once;
// the world's road is then not re-boxed for every tank in every sweep. A member whose vectors
// are shared with something else (a terrain joint, a particle that might move) is checked against
// the values it was boxed from and refreshed when they differ; one whose vectors only it holds
// cannot have moved. Outside a pass (a sweep called on its own) every refresh is real.

inline std::uint64_t passCounter = 0;
inline std::uint64_t currentPass = 0;
// A relaxation loop (constraints and collision passes, over and over) moves only movable
// particles too, so fixed members' boxes hold across its passes.
inline std::uint64_t currentRelaxation = 0;

inline std::uint64_t fixedScope() {
    return currentRelaxation != 0 ? currentRelaxation : currentPass;
}

struct Basis {
    const MyVector* a = nullptr;
    const MyVector* b = nullptr;
    MyVector va;
    MyVector vb;
    // Fixed and not swept: its box is a function of a (and b) alone within a pass.
    bool cacheable = false;
    // Its vectors are its own: nothing can have moved them within a pass.
    bool sole = false;
    bool unchanged() const { return sole || (*a == va && (b == nullptr || *b == vb)); }
};

inline void basisOf(const CircleParticle& p, Basis& k) {
    k.b = nullptr;
    k.cacheable = p.fixed() && !p.raycast();
    k.a = p.pos.get();
    k.va = *p.pos;
    k.sole = p.pos.use_count() <= 1;
}

inline void basisOf(const Surface& s, Basis& k) {
    k.cacheable = s.fixed() && !s.raycast();
    k.a = s.vectorA.get();
    k.b = s.vectorB.get();
    k.va = *s.vectorA;
    k.vb = *s.vectorB;
    // A plain surface holds each end twice (its own and its line's). A dynamic surface shares its
    // ends with its particles, which stay put only when they are static with it; a merely fixed
    // one still follows its particles, so it is checked.
    if (s.kind() == ObjectKind::DynamicSurface) {
        k.sole = s.isStatic() && s.vectorA.use_count() <= 3 && s.vectorB.use_count() <= 3;
    } else {
        k.sole = s.vectorA.use_count() <= 2 && s.vectorB.use_count() <= 2;
    }
}

struct ListCache {
    const void* list = nullptr;
    std::uint64_t pass = 0;
    std::size_t movable = 0;
    bool allSole = false;
    std::vector<Entry> entries;  // in list order
    std::vector<Basis> bases;
    int pins = 0;  // runs in use that read these entries
};

inline std::array<ListCache, 8> caches;
inline std::size_t nextCache = 0;

inline ListCache* findCache(const void* list) {
    for (ListCache& c : caches) {
        if (c.list == list && c.pass == fixedScope()) return &c;
    }
    return nullptr;
}

// The oldest slot that no run in use reads from (a sweep holds at most two), or null.
inline ListCache* claimCache(const void* list) {
    for (std::size_t tries = 0; tries < caches.size(); ++tries) {
        ListCache& c = caches[nextCache];
        nextCache = (nextCache + 1) % caches.size();
        if (c.pins != 0) continue;
        c.list = list;
        c.pass = fixedScope();
        return &c;
    }
    return nullptr;
}

inline void forgetMemo(const void* list);

// False, having done nothing, when every cache slot is held by a run in use.
template <class T>
bool fillCached(std::vector<std::shared_ptr<T>>& list, std::size_t n, Run& run) {
    ListCache* c = findCache(&list);
    if (c != nullptr && c->entries.size() == n) {
        for (std::size_t i = 0; i < n; ++i) {
            if (c->entries[i].object != list[i].get()) {
                c->pass = 0;  // reordered behind our back: box it afresh
                return fillCached(list, n, run);
            }
        }
        // Another run in use reads these entries (one list swept against itself): leave them.
        if (!c->allSole && c->pins != 0) return false;
        if (!c->allSole) {
            bool moved = false;
            for (std::size_t i = 0; i < n; ++i) {
                T* o = list[i].get();
                if (o == nullptr) continue;
                Basis& k = c->bases[i];
                if (k.cacheable && k.unchanged()) continue;
                o->updateBoundingBox();
                copyMember(*o, c->entries[i]);
                basisOf(*o, k);
                moved = true;
            }
            if (moved) {
                forgetMemo(&list);
                sortTogether(list, c->entries.data(), n, c->bases.data());
                c->movable = finishRun(c->entries.data(), n);
            }
        }
    } else {
        c = claimCache(&list);
        if (c == nullptr) return false;
        c->entries.resize(n);
        c->bases.resize(n);
        c->allSole = true;
        for (std::size_t i = 0; i < n; ++i) {
            T* o = list[i].get();
            Entry& x = c->entries[i];
            if (o == nullptr) {
                markNull(x);
                c->bases[i] = Basis{};
                c->bases[i].cacheable = true;
                c->bases[i].sole = true;
                continue;
            }
            o->updateBoundingBox();
            x.object = o;
            copyMember(*o, x);
            basisOf(*o, c->bases[i]);
            c->allSole = c->allSole && c->bases[i].cacheable && c->bases[i].sole;
        }
        forgetMemo(&list);
        sortTogether(list, c->entries.data(), n, c->bases.data());
        c->movable = finishRun(c->entries.data(), n);
    }
    run = Run{};
    run.size = n;
    run.movable = c->movable;
    if (Frame::top != nullptr && Frame::top->pin(c->pins)) {
        run.cached = c->entries.data();
    } else {
        run.base = arena.take(n);
        std::copy(c->entries.begin(), c->entries.end(), arena.data() + run.base);
    }
    return true;
}

// --- Movable members within one collision pass ------------------------------------------------
//
// Within a pass only the exact tests move anything, and every push names the assembly whose
// member it moved (detail::markMoved). So a list of circles whose assembly has not been pushed
// since the list was last refreshed would refresh to the very same boxes in the very same order:
// its last fill is kept and handed out again. Two such lists whose members' boxes lie apart
// cannot touch, and a two-list sweep between them would change nothing at all; it is skipped.
// (Tanks queued beyond x 10000 all report an assembly box starting at 10000, so every pair of
// them is offered; this keeps those offers cheap.)

inline std::uint64_t pushCount = 0;
inline std::uint64_t everythingMoved = 0;  // a push that reached a whole axis-aligned assembly
inline std::uint64_t evictedStamp = 0;

struct MoveStamp {
    const KeltoObject* owner = nullptr;
    std::uint64_t stamp = 0;
};
inline std::array<MoveStamp, 1024> moveStamps;

// Multiplicative hashing: only the product's top bits are mixed from every bit of the address
// (middle bits let some spacings of two tanks in memory share a slot most of the time, and such
// tanks keep evicting each other's boxes). `slots` is a power of two, at least 2.
inline std::size_t slotOf(const void* p, std::size_t slots) {
    const auto v = reinterpret_cast<std::uintptr_t>(p) >> 4;
    return static_cast<std::size_t>((v * 0x9E3779B97F4A7C15ull) >> (64 - std::countr_zero(slots)));
}

// The latest push that may have moved a member of the owner's lists (never less than the truth:
// an owner whose slot was taken by another reports the newest stamp ever evicted).
inline std::uint64_t stampOf(const KeltoObject* owner) {
    const MoveStamp& m = moveStamps[slotOf(owner, moveStamps.size())];
    return std::max(m.owner == owner ? m.stamp : evictedStamp, everythingMoved);
}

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
inline std::array<Memo, 256> memos;

inline bool Frame::pin(int& pins) {
    if (count_ == pinned_.size()) return false;
    ++pins;
    pinned_[count_++] = &pins;
    return true;
}

inline void Frame::unpinAll() {
    for (std::size_t i = 0; i < count_; ++i) --*pinned_[i];
    count_ = 0;
}

// The list's memo when it stands for a refresh of the list now, or null; `m` is the list's slot.
inline Memo* validMemoAt(Memo& m, const std::vector<std::shared_ptr<CircleParticle>>& list,
                         std::size_t n) {
    if (m.list != &list || m.pass != currentPass || m.entries.size() != n || m.owner == nullptr ||
        stampOf(m.owner) > m.stamp) {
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

inline Memo* validMemo(const std::vector<std::shared_ptr<CircleParticle>>& list, std::size_t n) {
    return validMemoAt(memos[slotOf(&list, memos.size())], list, n);
}

inline void forgetMemo(const void* list) {
    Memo& m = memos[slotOf(list, memos.size())];
    if (m.list == list) m.list = nullptr;
}

// Hands out a memo's run, read in place for as long as the current sweep holds it (or, should
// the sweep hold too many already, copied into the arena).
inline Run runFromMemo(Memo& m) {
    Run run;
    run.size = m.entries.size();
    run.movable = m.movable;
    if (Frame::top != nullptr && Frame::top->pin(m.pins)) {
        run.cached = m.entries.data();
    } else {
        run.base = arena.take(run.size);
        std::copy(m.entries.begin(), m.entries.end(), arena.data() + run.base);
    }
    return run;
}

// Refreshes every circle of the list straight into its memo, in list order. Returns whether the
// list came out in the order the insertion sort leaves it in (it swaps only two present
// neighbours out of order); when it did not, the memo's entries are not yet sorted.
inline bool refreshIntoMemo(Memo& m, std::vector<std::shared_ptr<CircleParticle>>& list,
                            std::size_t n) {
    m.list = &list;
    m.pass = currentPass;
    m.stamp = pushCount;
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

// Refreshes a circle list straight into its memo, which then stands for that refresh until a
// member of the list's assembly is pushed. A list is kept only when every member belongs to one
// assembly and none is swept (a swept circle's box also depends on its previous position).
// Returns false, having done nothing, when the slot is held by a run in use.
inline bool fillMemo(std::vector<std::shared_ptr<CircleParticle>>& list, std::size_t n, Run& run) {
    Memo& m = memos[slotOf(&list, memos.size())];
    if (m.pins != 0 || Frame::top == nullptr) return false;
    if (!refreshIntoMemo(m, list, n)) {
        sortTogether(list, m.entries.data(), n);
        m.movable = finishRun(m.entries.data(), n);
    }
    run = runFromMemo(m);
    return true;
}

inline bool onlyCircles(const KeltoObject& o) {
    return o.surfaces.empty() && o.polygons.empty() && o.keltoObjects.empty();
}

template <class T>
constexpr bool hasBasis = std::is_same_v<T, CircleParticle> || std::is_same_v<T, Surface>;

// Copies the first n members into a run of entries. With `refresh`, every box is refreshed on
// the way (updateBoundingBox in list order) and the list is then sorted by minX together with its
// entries: one walk over the objects instead of three. Within a collision pass, a list that
// starts with a fixed member goes through its pass cache.
template <class T>
Run fill(std::vector<std::shared_ptr<T>>& list, std::size_t n, bool refresh) {
    // Whichever way lists are boxed today (in the arena, in a memo, in the fixed cache), the arena
    // keeps room for a few of the largest list met so far above whatever is in use, so a steady
    // step never has to grow it.
    largestList = std::max(largestList, n);
    arena.reserveAhead(8 * largestList);
    if constexpr (hasBasis<T>) {
        if (refresh && currentPass != 0 && n > 0 && list[0] && list[0]->fixed()) {
            Run run;
            if (fillCached(list, n, run)) return run;
        }
    }
    if constexpr (std::is_same_v<T, CircleParticle>) {
        if (refresh && currentPass != 0) {
            if (Memo* m = validMemo(list, n)) return runFromMemo(*m);
            Run run;
            if (fillMemo(list, n, run)) return run;
        }
    }
    Run run;
    run.base = arena.take(n);
    run.size = n;
    Entry* e = arena.data() + run.base;
    for (std::size_t i = 0; i < n; ++i) {
        T* o = list[i].get();
        Entry& x = e[i];
        if (o == nullptr) {
            markNull(x);
            continue;
        }
        if (refresh) o->updateBoundingBox();
        x.object = o;
        copyMember(*o, x);
    }
    if (refresh) sortTogether(list, e, n);
    run.movable = finishRun(e, n);
    return run;
}

// Whether refreshing both lists would change nothing and no member of one can reach the other,
// so that a sweep between them can be left out. Known only for circle lists, through their memos.
template <class A, class B>
bool apart(const std::vector<std::shared_ptr<A>>&, std::size_t,
           const std::vector<std::shared_ptr<B>>&, std::size_t) {
    return false;
}

inline bool apart(const std::vector<std::shared_ptr<CircleParticle>>& listA, std::size_t nA,
                  const std::vector<std::shared_ptr<CircleParticle>>& listB, std::size_t nB) {
    if (currentPass == 0) return false;
    const Memo* a = validMemo(listA, nA);
    if (a == nullptr) return false;
    const Memo* b = validMemo(listB, nB);
    if (b == nullptr) return false;
    return a->maxX < b->minX || b->maxX < a->minX || a->maxY < b->minY || b->maxY < a->minY;
}

// Assemblies made of circles alone whose circles lie apart: meeting them changes nothing.
inline bool idlePair(const KeltoObject& a, const KeltoObject& b) {
    return onlyCircles(a) && onlyCircles(b) &&
           apart(a.particles, a.particles.size(), b.particles, b.particles.size());
}

// The same question asked for every pair the sweep over a world's assemblies offers. Tanks queued
// past x 10000 all report a box from 10000 on, so every pair of them is offered, and nearly all
// are idle: what an assembly's answer needs (its circle list and that list's memo slot) is looked
// up once per sweep, not once per pair.
struct IdleProbe {
    // Null: not circles alone.
    const std::vector<std::shared_ptr<CircleParticle>>* circles = nullptr;
    std::size_t n = 0;
    Memo* slot = nullptr;
};

class IdleProbes {
  public:
    // False when a sweep already holds the probes (sweeps over assemblies do not nest today).
    bool begin(const Run& run) {
        if (busy_) return false;
        busy_ = true;
        if (probes_.size() < run.size) probes_.resize(run.size);
        for (std::size_t i = 0; i < run.size; ++i) {
            IdleProbe& p = probes_[i];
            const auto* o = static_cast<const KeltoObject*>(run[i].object);
            // A fixed assembly's lists are not refreshed by the sweeps, so they have no memos.
            if (currentPass == 0 || o == nullptr || o->fixed() || !onlyCircles(*o)) {
                p = IdleProbe{};
                continue;
            }
            p.circles = &o->particles;
            p.n = o->particles.size();
            p.slot = &memos[slotOf(p.circles, memos.size())];
        }
        return true;
    }
    void end() { busy_ = false; }
    bool idle(std::size_t i, std::size_t j) const {
        const IdleProbe& a = probes_[i];
        const IdleProbe& b = probes_[j];
        if (a.circles == nullptr || b.circles == nullptr) return false;
        const Memo* ma = validMemoAt(*a.slot, *a.circles, a.n);
        if (ma == nullptr) return false;
        const Memo* mb = validMemoAt(*b.slot, *b.circles, b.n);
        if (mb == nullptr) return false;
        return ma->maxX < mb->minX || mb->maxX < ma->minX || ma->maxY < mb->minY ||
               mb->maxY < ma->minY;
    }

  private:
    std::vector<IdleProbe> probes_;
    bool busy_ = false;
};

inline IdleProbes idleProbes;

// Off, every sweep refreshes everything as if outside a pass (DetectionBroadPhase::
// reuseWithinPasses): the reference that the tests hold the reuse against.
inline bool reuseEnabled = true;

}  // namespace keltoengine::sweep

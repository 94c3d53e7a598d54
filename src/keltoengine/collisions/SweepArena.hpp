#pragma once

// The broad phase's scratch space, one per world (in its SweepContext): the entries a sweep reads
// boxes and flags from, the arena they live in, and the frames by which nested sweeps take and
// give back their share of it.

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

#include "keltoengine/core/CollisionObject.hpp"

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

class Frame;

// Sweeps nest (assemblies against assemblies), so each one takes a frame at the top and gives it
// back when done. A nested sweep may grow the buffer and move it, so sweeps hold indices, never
// pointers, across a test that can nest. It only grows while the largest lists are first met, so
// steady steps allocate nothing.
class Arena {
  public:
    Entry* data() { return entries_.data(); }
    const Entry* data() const { return entries_.data(); }
    std::size_t top() const { return top_; }
    std::size_t take(std::size_t n) {
        const std::size_t base = top_;
        if (top_ + n > entries_.size()) entries_.resize(std::max(2 * entries_.size(), top_ + n));
        top_ += n;
        return base;
    }
    void release(std::size_t base) { top_ = base; }
    // Keeps room for a few of the largest list met so far above whatever is in use, so that a
    // later fall back to the arena (a memo slot held by another run, a cache slot lost) finds the
    // space there and a steady step never has to grow it.
    void reserveFor(std::size_t n) {
        largest_ = std::max(largest_, n);
        const std::size_t ahead = 8 * largest_;
        if (top_ + ahead > entries_.size()) {
            entries_.resize(std::max(2 * entries_.size(), top_ + ahead));
        }
    }
    // The innermost sweep's frame, or null outside every sweep.
    Frame* frame() const { return frame_; }

  private:
    friend class Frame;
    std::vector<Entry> entries_;
    std::size_t top_ = 0;
    std::size_t largest_ = 0;
    Frame* frame_ = nullptr;
};

// A sweep's hold on scratch space: the arena above its base, and the stored entries its runs
// read in place (a pinned store is never overwritten by another list's fill while the run is in
// use).
class Frame {
  public:
    explicit Frame(Arena& arena) : arena_(arena), base_(arena.top()), outer_(arena.frame_) {
        arena.frame_ = this;
    }
    ~Frame() {
        unpinAll();
        arena_.release(base_);
        arena_.frame_ = outer_;
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    // False when this frame holds as many as it can: the caller then copies instead.
    bool pin(int& pins) {
        if (count_ == pinned_.size()) return false;
        ++pins;
        pinned_[count_++] = &pins;
        return true;
    }
    void unpinAll() {
        for (std::size_t i = 0; i < count_; ++i) --*pinned_[i];
        count_ = 0;
    }

  private:
    Arena& arena_;
    std::size_t base_;
    Frame* outer_;
    std::array<int*, 4> pinned_{};
    std::size_t count_ = 0;
};

// A run of entries: in the arena (by index, since nested sweeps may move the arena), or in a
// store kept between sweeps (by pointer, pinned by the sweep's frame).
struct Run {
    const Entry* cached = nullptr;
    const Arena* arena = nullptr;
    std::size_t base = 0;
    std::size_t size = 0;
    // Eligible members that the exact test might move: not fixed, or swept.
    std::size_t movable = 0;
    const Entry& operator[](std::size_t i) const {
        return cached != nullptr ? cached[i] : arena->data()[base + i];
    }
    const Entry* begin() const { return cached != nullptr ? cached : arena->data() + base; }
};

// A run read in place from stored entries while the innermost frame can pin them, or else a
// copy of them in the arena.
inline Run runOf(Arena& arena, const std::vector<Entry>& stored, int& pins, std::size_t movable) {
    Run run;
    run.arena = &arena;
    run.size = stored.size();
    run.movable = movable;
    if (arena.frame() != nullptr && arena.frame()->pin(pins)) {
        run.cached = stored.data();
    } else {
        run.base = arena.take(run.size);
        std::copy(stored.begin(), stored.end(), arena.data() + run.base);
    }
    return run;
}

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

}  // namespace keltoengine::sweep

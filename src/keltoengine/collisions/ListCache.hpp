#pragma once

// Fixed members' boxes within one collision pass, kept per world (in its SweepContext).
//
// A fixed member's box is made of vectors that nothing in a collision pass moves: the tests push
// only movable particles and dynamic surfaces with movable ends, and game code runs between
// steps. So within one pass (one solveCollisions) a fixed member needs refreshing only once;
// the world's road is then not re-boxed for every tank in every sweep. A member whose vectors
// nothing else can move (see Basis::sole) cannot have moved; any other is checked against the
// values it was boxed from and refreshed when they differ. Outside a pass (a sweep called on its
// own) every refresh is real.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "keltoengine/collisions/SweepArena.hpp"
#include "keltoengine/core/MyVector.hpp"

namespace keltoengine {

class CircleParticle;
class Surface;
class SweepContext;

namespace sweep {

struct Basis {
    const MyVector* a = nullptr;
    const MyVector* b = nullptr;
    MyVector va;
    MyVector vb;
    // Fixed and not swept: its box is a function of a (and b) alone within a pass.
    bool cacheable = false;
    // Nothing but the member itself can move its vectors within a pass: a plain surface whose
    // ends its factory made for it, or a static dynamic surface on static particles.
    bool sole = false;
    bool unchanged() const { return sole || (*a == va && (b == nullptr || *b == vb)); }
};

struct ListCache {
    const void* list = nullptr;
    std::uint64_t pass = 0;
    std::size_t movable = 0;
    bool allSole = false;
    std::vector<Entry> entries;  // in list order
    std::vector<Basis> bases;
    int pins = 0;  // runs in use that read these entries
};

class ListCaches {
  public:
    // The list's cache from this scope, or null.
    ListCache* find(const void* list, std::uint64_t scope) {
        for (ListCache& c : caches_) {
            if (c.list == list && c.pass == scope) return &c;
        }
        return nullptr;
    }
    // The oldest slot that no run in use reads from (a sweep holds at most two), or null.
    ListCache* claim(const void* list, std::uint64_t scope) {
        for (std::size_t tries = 0; tries < caches_.size(); ++tries) {
            ListCache& c = caches_[next_];
            next_ = (next_ + 1) % caches_.size();
            if (c.pins != 0) continue;
            c.list = list;
            c.pass = scope;
            return &c;
        }
        return nullptr;
    }

  private:
    std::array<ListCache, 8> caches_;
    std::size_t next_ = 0;
};

// Refreshes a list that starts with a fixed member through its cache and hands out its run.
// False, having done nothing, when every cache slot is held by a run in use. Defined for circle
// and surface lists.
template <class T>
bool fillCached(SweepContext& context, std::vector<std::shared_ptr<T>>& list, std::size_t n,
                Run& run);

}  // namespace sweep
}  // namespace keltoengine

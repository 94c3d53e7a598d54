#pragma once

// Everything one world's sweeps keep between calls: the scratch arena, the fixed members' list
// caches, the circle lists' memos, the log of the exact tests' pushes,
// and the clock of collision passes and relaxation loops that says for how long a stored box
// holds. A top assembly owns one (the world, or an assembly stepped on its own) and hands it down
// through solve, the collision passes, the sweeps and the exact tests; nothing of it is shared,
// so separate worlds are independent, on one thread or on several (one world per thread).
//
// All of it only spares work whose outcome is known: with `reuse` off every sweep refreshes
// everything, and a world steps to the very same bits.

#include <cstdint>

#include "keltoengine/collisions/CircleMemo.hpp"
#include "keltoengine/collisions/ListCache.hpp"
#include "keltoengine/collisions/PushLog.hpp"
#include "keltoengine/collisions/SweepArena.hpp"

namespace keltoengine {

class SweepContext {
  public:
    sweep::Arena arena;
    sweep::ListCaches caches;
    sweep::Memos memos;
    PushLog pushes;

    // The current collision pass and relaxation loop (0: none, or reuse off); numbered from one
    // counter, so a stored box from an earlier one never passes for the current one.
    std::uint64_t passCounter = 0;
    std::uint64_t currentPass = 0;
    std::uint64_t currentRelaxation = 0;

    // Off, every sweep refreshes everything as if outside a pass: the reference that the tests
    // hold the reuse against.
    bool reuse = true;

    // How long fixed members' boxes hold: the whole relaxation loop when inside one (it moves only
    // movable particles too), else the pass.
    std::uint64_t fixedScope() const {
        return currentRelaxation != 0 ? currentRelaxation : currentPass;
    }
};

}  // namespace keltoengine

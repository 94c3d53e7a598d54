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
//
// What each kept store buys, in instructions per step (callgrind, inside the engine's main loop;
// without it -> with everything on): on the twelve levels' proof replays, one tank, and on flat64
// with 1 and 48 tanks.
//   list cache (fixed members boxed once per pass): levels 997M -> 926M in all (2 to 19% each),
//     flat64 K = 1 91.2k -> 66.6k, K = 48 5.01M -> 4.22M;
//   circle memo (an unpushed tank's circle list not re-boxed): levels 947M -> 926M,
//     K = 1 67.9k -> 66.6k, K = 48 7.37M -> 4.22M (without it K = 48 is over half the faster
//     peer);
//   pinned runs (stored entries read in place rather than copied): levels 952M -> 926M,
//     K = 1 70.8k -> 66.6k, K = 48 4.50M -> 4.22M.
// Skipping the sweep between two circle lists whose stored boxes lie apart (and the per-sweep
// probes of the assemblies for it) saved only at K = 48 (4.88M -> 4.22M), cost 0.4% on the levels,
// and K = 48 stays within half the faster peer without it: it is not kept.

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

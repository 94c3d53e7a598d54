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

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "keltoengine/collisions/PushLog.hpp"
#include "keltoengine/collisions/SweepArena.hpp"

namespace keltoengine {

class CircleParticle;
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

class Memos {
  public:
    static constexpr std::size_t kSlots = 256;
    // Lists are stored by the slot their address hashes to (one list per slot).
    static std::size_t indexOf(const void* list) { return PushLog::slotOf(list, kSlots); }
    Memo& slotOf(const void* list) { return memos_[indexOf(list)]; }

    // The memo `m` (the list's slot) when it stands for a refresh of the list now, or null.
    static Memo* validAt(Memo& m, const Circles& list, std::size_t n, std::uint64_t pass,
                         const PushLog& pushes);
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

// Refreshes a circle list straight into its memo, which then stands for that refresh until a
// member of the list's assembly is pushed, and hands out its run. A list is kept only when every
// member belongs to one assembly and none is swept (a swept circle's box also depends on its
// previous position). Returns false, having done nothing, when the slot is held by a run in use.
bool fillMemo(SweepContext& context, Circles& list, std::size_t n, Run& run);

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
    bool idle(std::size_t i, std::size_t j) const;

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

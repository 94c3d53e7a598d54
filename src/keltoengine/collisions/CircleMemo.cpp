/*
 * Tells from the circle memos of the current pass whether two lists, or two assemblies made of
 * circles alone, are known to be apart. Both memos must still stand; otherwise the answer is
 * false, meaning unknown rather than touching. For a whole run, the probes note each member's list
 * and memo slot once.
 */
#include "keltoengine/collisions/CircleMemo.hpp"

#include "keltoengine/collisions/SweepContext.hpp"
#include "keltoengine/core/KeltoObject.hpp"

namespace keltoengine::sweep {

namespace {

bool onlyCircles(const KeltoObject& o) {
    return o.surfaces.empty() && o.polygons.empty() && o.keltoObjects.empty();
}

}  // namespace

bool apart(SweepContext& context, const Circles& listA, std::size_t nA, const Circles& listB,
           std::size_t nB) {
    if (context.currentPass == 0) return false;
    const Memo* a = context.memos.valid(listA, nA, context.currentPass, context.pushes);
    if (a == nullptr) return false;
    const Memo* b = context.memos.valid(listB, nB, context.currentPass, context.pushes);
    if (b == nullptr) return false;
    return apart(*a, *b);
}

bool idlePair(SweepContext& context, const KeltoObject& a, const KeltoObject& b) {
    return onlyCircles(a) && onlyCircles(b) &&
           apart(context, a.particles, a.particles.size(), b.particles, b.particles.size());
}

bool IdleProbes::begin(SweepContext& context, const Run& run) {
    // A second begin while busy leaves the first run's probes untouched.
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
            // Probes are reused between runs, so a skipped member must be blanked or it would keep
            // an earlier run's list.
            p = Probe{};
            continue;
        }
        p.circles = &o->particles;
        p.n = o->particles.size();
        // Another list hashing to this slot may hold it, now or later.
        p.slot = &context.memos.slotOf(p.circles);
    }
    return true;
}

}  // namespace keltoengine::sweep

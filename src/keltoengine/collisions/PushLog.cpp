/*
 * Numbers each push and stamps that number on its owner's hashed slot, or on all owners at once.
 */
#include "keltoengine/collisions/PushLog.hpp"

#include "keltoengine/core/KeltoObject.hpp"

namespace keltoengine {

void PushLog::mark(const KeltoObject* owner) {
    const std::uint64_t now = ++count_;
    if (owner == nullptr || owner->axisAligned) {
        everything_ = now;
        return;
    }
    Stamp& m = stamps_[slotOf(owner, stamps_.size())];
    // If A's stamp 5 gives way to B, stampOf(A) still reports at least 5.
    if (m.owner != owner && m.owner != nullptr) evicted_ = std::max(evicted_, m.stamp);
    m.owner = owner;
    m.stamp = now;
}

}  // namespace keltoengine

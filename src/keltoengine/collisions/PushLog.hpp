#pragma once

// What the exact tests tell the broad phase about their pushes, kept by one world's sweeps
// (SweepContext). Every push of a test goes through moved(): how far it can have moved anything
// (the drift, which lets a sweep pass over pairs that lie further apart), and whose members it
// moved (the stamps, which tell the circle memos which lists a refresh would change).

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace keltoengine {

class KeltoObject;

class PushLog {
  public:
    // A push of up to `reach` that moved a member of `owner` (null: it may have moved anything).
    void moved(const KeltoObject* owner, double reach) {
        drift_ += reach;
        mark(owner);
    }

    // The sum of every reach since the drift was last set.
    double drift() const { return drift_; }
    void setDrift(double drift) { drift_ = drift; }

    // Counts every push; only ever grows.
    std::uint64_t count() const { return count_; }

    // The latest push that may have moved a member of the owner's lists (never less than the
    // truth: an owner whose slot was taken by another reports the newest stamp ever evicted).
    std::uint64_t stampOf(const KeltoObject* owner) const {
        const Stamp& m = stamps_[slotOf(owner, stamps_.size())];
        return std::max(m.owner == owner ? m.stamp : evicted_, everything_);
    }

    // Multiplicative hashing: only the product's top bits are mixed from every bit of the address
    // (middle bits let some spacings of two tanks in memory share a slot most of the time, and
    // such tanks keep evicting each other's entries). `slots` is a power of two, at least 2.
    static std::size_t slotOf(const void* p, std::size_t slots) {
        const auto v = reinterpret_cast<std::uintptr_t>(p) >> 4;
        return static_cast<std::size_t>((v * 0x9E3779B97F4A7C15ull) >>
                                        (64 - std::countr_zero(slots)));
    }

  private:
    struct Stamp {
        const KeltoObject* owner = nullptr;
        std::uint64_t stamp = 0;
    };

    void mark(const KeltoObject* owner);

    double drift_ = 0;
    std::uint64_t count_ = 0;
    std::uint64_t everything_ = 0;  // a push that reached a whole axis-aligned assembly
    std::uint64_t evicted_ = 0;
    std::array<Stamp, 1024> stamps_{};
};

}  // namespace keltoengine

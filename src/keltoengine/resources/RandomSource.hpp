#pragma once

// Where the engine's random numbers come from: uniform doubles in [0, 1). The engine never seeds
// anything itself. A program that wants exact replays installs its own seeded source as the
// default (the game hands over its runtime's seeded random) or passes one to each user.
//
// The default is process-wide and not thread-safe, like the rest of the engine.

#include <cstdint>
#include <memory>

namespace keltoengine {

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // Uniform in [0, 1).
    virtual double random() = 0;

    // The source used when none is passed. Until one is installed: a SeededRandomSource seeded
    // from the machine, so every run differs.
    static RandomSource& defaultSource();
    // Installs the default; null restores the machine-seeded one.
    static void setDefaultSource(std::shared_ptr<RandomSource> source);
};

// A small, fast, well-mixed generator (splitmix64) with an explicit seed: the same seed gives
// the same sequence on every machine.
class SeededRandomSource final : public RandomSource {
  public:
    explicit SeededRandomSource(std::uint64_t seed) : state_(seed) {}
    double random() override;
    void seed(std::uint64_t value) { state_ = value; }

  private:
    std::uint64_t state_;
};

}  // namespace keltoengine

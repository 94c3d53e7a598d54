/*
 * Generates uniform doubles by mixing a 64-bit counter, and selects the process-wide default
 * source. The installed pointer is looked up on each call; while it is null, a fallback built on
 * first use serves instead.
 */
#include "keltoengine/resources/RandomSource.hpp"

#include <random>

namespace keltoengine {

namespace {

std::shared_ptr<RandomSource>& installed() {
    static std::shared_ptr<RandomSource> source;
    return source;
}

RandomSource& machineSeeded() {
    static SeededRandomSource source{(static_cast<std::uint64_t>(std::random_device{}()) << 32) ^
                                     std::random_device{}()};
    return source;
}

}  // namespace

// The reference carries no ownership: replacing the installed source can destroy the object behind
// it.
RandomSource& RandomSource::defaultSource() {
    const std::shared_ptr<RandomSource>& source = installed();
    return source ? *source : machineSeeded();
}

void RandomSource::setDefaultSource(std::shared_ptr<RandomSource> source) {
    installed() = std::move(source);
}

double SeededRandomSource::random() {
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits make an exact double in [0, 1).
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

}  // namespace keltoengine

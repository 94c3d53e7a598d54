#include "keltoengine/core/EngineClock.hpp"

#include <utility>

namespace keltoengine {

SteadyEngineClock::SteadyEngineClock() : start_(std::chrono::steady_clock::now()) {}

std::int64_t SteadyEngineClock::getTimer() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start_)
        .count();
}

void SteadyEngineClock::startTimer(double periodMs, std::function<void()> onTick) {
    onTick_ = std::move(onTick);
    periodMs_ = periodMs;
    nextDueMs_ = static_cast<double>(getTimer()) + periodMs;
    running_ = true;
}

// The callback is kept on stop: a tick may stop the timer from inside the callback itself.
void SteadyEngineClock::stopTimer() {
    running_ = false;
}

// A caller that fell far behind gets a few ticks and then skips ahead, never a spiral of
// catch-up steps.
int SteadyEngineClock::pump() {
    constexpr int maxTicksPerPump = 5;
    const double now = static_cast<double>(getTimer());
    int fired = 0;
    while (running_ && nextDueMs_ <= now && fired < maxTicksPerPump) {
        nextDueMs_ += periodMs_ > 0 ? periodMs_ : 1;
        ++fired;
        const auto tick = onTick_;
        tick();
    }
    if (running_ && nextDueMs_ <= now) nextDueMs_ = now + periodMs_;
    return fired;
}

}  // namespace keltoengine

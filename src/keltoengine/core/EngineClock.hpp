#pragma once

// The world's link to time, kept apart from any runtime: a millisecond clock and one repeating
// timer. The game backs it with its virtual clock and timers; SteadyEngineClock is the default,
// reading the steady clock and firing its timer from pump(), which the owner calls from its own
// loop (the engine runs on one thread and never starts one).

#include <chrono>
#include <cstdint>
#include <functional>

namespace keltoengine {

class EngineClock {
  public:
    virtual ~EngineClock() = default;
    // Milliseconds since some fixed start.
    virtual std::int64_t getTimer() = 0;
    // Calls onTick about every periodMs until stopTimer(); a new start replaces the old timer.
    virtual void startTimer(double periodMs, std::function<void()> onTick) = 0;
    virtual void stopTimer() = 0;
};

class SteadyEngineClock : public EngineClock {
  public:
    SteadyEngineClock();
    std::int64_t getTimer() override;
    void startTimer(double periodMs, std::function<void()> onTick) override;
    void stopTimer() override;
    bool running() const { return running_; }
    // Fires every tick due by now, in order; returns how many fired.
    int pump();

  private:
    std::chrono::steady_clock::time_point start_;
    std::function<void()> onTick_;
    double periodMs_ = 0;
    double nextDueMs_ = 0;
    bool running_ = false;
};

}  // namespace keltoengine

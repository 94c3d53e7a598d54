// Timers on the runtime's virtual clock (see Context): they fire only while a frame advances,
// between the frame's input and its ENTER_FRAME, every due timer in time order.
//
// A running timer fires TIMER every `delay` ms of virtual time, on a fixed schedule measured
// from start() (a 1000/30 ms timer fires exactly once per frame, a 1000 ms one every 30th
// frame, for ever, without drift); several times in one frame if its delay is shorter than a
// frame. currentCount() already counts the tick whose TIMER is going out. With a repeat count
// n > 0 the timer is still running while its n-th TIMER goes out, stops after it and then
// dispatches TIMER_COMPLETE; with 0 it repeats for ever. A listener of the n-th TIMER that
// resets the timer calls off the completion (a reset and a start there begin a new round); one
// that only stops it, or calls start() (which does nothing to a running timer), does not.
//
// A stopped timer never fires, and neither does a destroyed one. A timer must be made while a
// runtime context is current; it belongs to that context.
#pragma once

#include <cstdint>

#include "runtime/EventDispatcher.hpp"

namespace runtime {

class Context;

class Timer : public EventDispatcher {
  public:
    // `delayMs` is clamped to at least one tick of the clock (1/30 ms). std::logic_error when no
    // context is current; std::invalid_argument for a negative or non-finite delay or count.
    explicit Timer(double delayMs, int repeatCount = 0);
    ~Timer() override;

    // Starts counting the delay afresh from now. No effect on a running timer. A timer that has
    // completed its repeat count starts a new round from a count of 0.
    void start();
    // Stops; the count of ticks stays. start() goes on from it with a full delay.
    void stop();
    // Stops and sets the count of ticks back to 0.
    void reset();

    bool running() const { return running_; }
    int currentCount() const { return currentCount_; }
    double delay() const;
    // Takes effect from the next tick; the running schedule restarts from now.
    void setDelay(double delayMs);
    int repeatCount() const { return repeatCount_; }
    // A running timer whose count already reaches the new repeat count stops (no complete event).
    void setRepeatCount(int count);

  private:
    friend class Context;
    std::int64_t delayTicks_ = 1;
    std::int64_t dueTick_ = 0;
    std::uint64_t startOrder_ = 0;  // breaks ties between timers due at the same tick
    int repeatCount_ = 0;
    int currentCount_ = 0;
    bool running_ = false;
    Context* context_ = nullptr;
};

}  // namespace runtime

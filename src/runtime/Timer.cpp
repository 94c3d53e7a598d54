/*
 * Keeps a timer's delay and due time in whole ticks of a context's virtual clock. The timer
 * registers with the context current at its construction and stays registered until destroyed;
 * stop() and reset() only mark it as not running.
 */
#include "runtime/Timer.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "runtime/Context.hpp"

namespace runtime {
namespace {

std::int64_t toTicks(double delayMs) {
    if (!std::isfinite(delayMs) || delayMs < 0)
        throw std::invalid_argument(
            "a timer's delay must be a finite number of ms, not below 0 (got " +
            std::to_string(delayMs) + ")");
    // Beyond a few centuries a timer is as good as never; keeps the tick count far from overflow.
    const double ticks = std::min(delayMs, 1e13) * Context::TICKS_PER_MS;
    // At least one tick, so a delay of 0 falls due after the tick it was started on.
    return std::max<std::int64_t>(1, std::llround(ticks));
}

void checkCount(int count) {
    if (count < 0)
        throw std::invalid_argument("a timer's repeat count must be 0 (for ever) or more (got " +
                                    std::to_string(count) + ")");
}

}  // namespace

Timer::Timer(double delayMs, int repeatCount)
    : delayTicks_(toTicks(delayMs)), repeatCount_(repeatCount) {
    // Must come before registration: a constructor that throws runs no destructor, so the context
    // would keep a dangling pointer.
    checkCount(repeatCount);
    context_ = &Context::current();
    context_->registerTimer(this);
}

Timer::~Timer() {
    if (context_) context_->unregisterTimer(this);
}

void Timer::start() {
    if (running_ || !context_) return;
    // A used-up timer counts from 0 again, while one stopped at 2 of 5 has 3 left.
    if (repeatCount_ > 0 && currentCount_ >= repeatCount_) currentCount_ = 0;
    running_ = true;
    dueTick_ = context_->ticks() + delayTicks_;
    startOrder_ = context_->nextTimerOrder();
}

void Timer::stop() {
    running_ = false;
}

void Timer::reset() {
    running_ = false;
    currentCount_ = 0;
}

double Timer::delay() const {
    return static_cast<double>(delayTicks_) / Context::TICKS_PER_MS;
}

void Timer::setDelay(double delayMs) {
    delayTicks_ = toTicks(delayMs);
    // A running timer waits the whole new delay from now; time already waited is lost.
    if (running_ && context_) dueTick_ = context_->ticks() + delayTicks_;
}

void Timer::setRepeatCount(int count) {
    checkCount(count);
    repeatCount_ = count;
    if (running_ && count > 0 && currentCount_ >= count) running_ = false;
}

}  // namespace runtime

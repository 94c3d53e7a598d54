/*
 * Connects the physics world to the runtime by forwarding its clock, timer and drawing calls. The
 * clock holds at most one running timer with its callback, and the drawing adapter keeps no state
 * besides its target.
 */
#include "game/SceneModel/WorldAdapters.hpp"

#include "runtime/Context.hpp"
#include "runtime/Event.hpp"
#include "runtime/Graphics.hpp"
#include "runtime/Timer.hpp"

namespace rolvanes::game {

// Defined here because the header only declares Timer, and destroying the unique_ptr needs the
// complete type.
RuntimeEngineClock::RuntimeEngineClock() = default;
RuntimeEngineClock::~RuntimeEngineClock() = default;

std::int64_t RuntimeEngineClock::getTimer() {
    return runtime::getTimer();
}

void RuntimeEngineClock::startTimer(double periodMs, std::function<void()> onTick) {
    // Ends any earlier timer first, so a second start replaces the callback and period instead of
    // ticking twice.
    stopTimer();
    onTick_ = std::move(onTick);
    timer_ = std::make_unique<runtime::Timer>(periodMs);
    timer_->addEventListener(runtime::TimerEvent::TIMER, this, [this](runtime::Event&) {
        if (onTick_) onTick_();
    });
    timer_->start();
}

void RuntimeEngineClock::stopTimer() {
    // With no timer running this does nothing harmful, so startTimer can call it unconditionally.
    if (timer_) timer_->stop();
    timer_.reset();
    onTick_ = nullptr;
}

void GraphicsDrawing::lineStyle(double thickness, int color, double alpha) {
    graphics_.lineStyle(thickness, color, alpha);
}
void GraphicsDrawing::moveTo(double x, double y) {
    graphics_.moveTo(x, y);
}
void GraphicsDrawing::lineTo(double x, double y) {
    graphics_.lineTo(x, y);
}
void GraphicsDrawing::drawCircle(double x, double y, double radius) {
    graphics_.drawCircle(x, y, radius);
}
void GraphicsDrawing::clear() {
    graphics_.clear();
}

}  // namespace rolvanes::game

/*
 * Runs the root assembly frame by frame, either by direct mainLoop calls or from the clock's
 * timer. Each frame measures the time since the last one, but the physics advances by the dt it is
 * given, not by that measurement.
 */
#include "keltoengine/core/KeltoEngine.hpp"

#include <cmath>
#include <utility>

#include "keltoengine/graphics/DrawingContext.hpp"

namespace keltoengine {

KeltoEngine::KeltoEngine(std::shared_ptr<EngineClock> clock)
    : gravity(std::make_shared<MyVector>(0, 1)),
      clock_(clock ? std::move(clock) : std::make_shared<SteadyEngineClock>()) {
    // The list shares this vector, so setGravity must write into it; replacing the pointer would
    // leave the old force acting.
    thrusts.push_back(gravity);
    setIterations(3);
    innerCollisions = true;
    setBounds(BoundingBox(0, 0, 700, 500));
}

KeltoEngine::~KeltoEngine() {
    stopEngine();
}

void KeltoEngine::mainLoop(double dt) {
    const std::int64_t now = clock_->getTimer();
    lastInterval_ = now - lastStepTime_;
    lastStepTime_ = now;
    updateMice();
    timestep(dt);
    if (render_ && renderTarget_) {
        renderTarget_->clear();
        renderAll();
    }
}

void KeltoEngine::timestep(double dt) {
    integrate(dt);
    solve();
    updateDisplays();
}

void KeltoEngine::setGravity(double x, double y) {
    gravity->setPos(x, y);
}

// A running timer picks up the new period at once.
void KeltoEngine::setFPS(double rate) {
    frameRate_ = std::fabs(rate);
    stepLength_ = 1 / frameRate_;
    if (timerRunning_) {
        // The callback reads stepLength_ at each tick. At rate 50 the step is 0.02 and the period
        // 20 ms.
        clock_->startTimer(stepLength_ * 1000, [this] { mainLoop(stepLength_); });
    }
}

void KeltoEngine::startEngine(double rate) {
    // Cleared so that setFPS only computes the step and the timer starts once, below.
    timerRunning_ = false;
    setFPS(rate);
    lastStepTime_ = clock_->getTimer();
    clock_->startTimer(stepLength_ * 1000, [this] { mainLoop(stepLength_); });
    timerRunning_ = true;
}

void KeltoEngine::stopEngine() {
    if (timerRunning_) clock_->stopTimer();
    timerRunning_ = false;
}

// Before two frames there is no interval to measure: 0 rather than a division by zero.
double KeltoEngine::getRealFPS() const {
    // An interval of 40 ms gives 25.
    return lastInterval_ > 0 ? 1000.0 / static_cast<double>(lastInterval_) : 0;
}

void KeltoEngine::renderAll(DrawingContext* target) {
    if (!renderTarget_) return;
    render(target != nullptr ? *target : *renderTarget_);
}

void KeltoEngine::setClock(std::shared_ptr<EngineClock> clock) {
    // Saved first because stopEngine clears the flag; the stop must also reach the old clock
    // before it is replaced.
    const bool wasRunning = timerRunning_;
    stopEngine();
    clock_ = clock ? std::move(clock) : std::make_shared<SteadyEngineClock>();
    if (wasRunning) startEngine(frameRate_);
}

void KeltoEngine::dispose() {
    stopEngine();
    KeltoObject::dispose();
    disposeMice();
    renderTarget_.reset();
}

}  // namespace keltoengine

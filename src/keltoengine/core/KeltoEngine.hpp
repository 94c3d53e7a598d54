#pragma once

// The physics world: the root assembly, with gravity as its first constant force, the pointer
// attachers and the main loop. One mainLoop(dt) is one frame: pointer attachers, integrate,
// solve, display updates, then (when switched on) outline drawing. The game calls mainLoop(1)
// once per rendered frame; the timer-driven mode (startEngine) ticks with dt = 1 / rate.
//
// Time comes from an EngineClock (default: the steady clock), so the engine never depends on
// the display runtime.
//
// A world owns all it steps with: its objects, its clock, and (as the top assembly it steps) the
// SweepContext in which the broad phase keeps what it reuses from one sweep to the next. The
// engine keeps nothing process-wide but the default random source and the material registry
// (which locks itself), so separate worlds are independent: they may be stepped side by side,
// each on a thread of its own (one thread per world at a time), and each steps exactly as alone.

#include <cstdint>
#include <memory>
#include <vector>

#include "keltoengine/core/EngineClock.hpp"
#include "keltoengine/core/KeltoObject.hpp"

namespace keltoengine {

class MouseAttacher;
class PointerSource;

class KeltoEngine final : public KeltoObject {
  public:
    // The same vector as thrusts[0]; (0, 1) at first.
    std::shared_ptr<MyVector> gravity;
    std::vector<std::shared_ptr<MouseAttacher>> mouseAttachers;

    // Without a clock the world reads the steady clock.
    explicit KeltoEngine(std::shared_ptr<EngineClock> clock = nullptr);
    ~KeltoEngine() override;

    void mainLoop(double dt = 1);
    void timestep(double dt);
    // Writes the existing gravity vector in place.
    void setGravity(double x, double y);
    // Negative rates are taken as positive; step length 1/rate, timer period 1000/rate ms.
    void setFPS(double rate);
    void startEngine(double rate = 30);
    void stopEngine();
    // 1000 / milliseconds between the last two mainLoop calls; 0 until an interval is known.
    double getRealFPS() const;
    double getStepLength() const { return stepLength_; }
    void setRender(bool on) { render_ = on; }
    void setRenderGraphics(std::shared_ptr<DrawingContext> target) {
        renderTarget_ = std::move(target);
    }
    // Draws into the render target; without one nothing is drawn, whatever is passed.
    void renderAll(DrawingContext* target = nullptr);
    // Pointer attachers (KeltoEngineMice.cpp).
    std::shared_ptr<MouseAttacher> newMouseAttacher(std::shared_ptr<Particle> particle,
                                                    std::shared_ptr<PointerSource> pointerSource,
                                                    double ease = 1);
    std::shared_ptr<MouseAttacher> addMouseAttacher(std::shared_ptr<MouseAttacher> attacher);
    // Null when it was not listed.
    std::shared_ptr<MouseAttacher> removeMouseAttacher(MouseAttacher* attacher);
    // Every pointer attacher pulls its particle, in list order.
    void updateMice();
    EngineClock& clock() { return *clock_; }
    void setClock(std::shared_ptr<EngineClock> clock);

    // Stops the timer first, so it never fires into a disposed world.
    void dispose() override;

  private:
    void disposeMice();

    std::shared_ptr<EngineClock> clock_;
    std::shared_ptr<DrawingContext> renderTarget_;
    bool render_ = false;
    double frameRate_ = 30;
    double stepLength_ = 1.0 / 30;
    bool timerRunning_ = false;
    std::int64_t lastStepTime_ = 0;
    std::int64_t lastInterval_ = 0;
};

}  // namespace keltoengine

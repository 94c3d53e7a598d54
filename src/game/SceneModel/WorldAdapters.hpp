// The world's two links to the runtime: its clock (the runtime's virtual milliseconds and
// timers, so that a replayed run measures the same times) and a drawing surface for what the
// engine draws itself, here the rope links of level 7, recorded into a runtime Graphics.
#pragma once

#include <functional>
#include <memory>

#include "keltoengine/core/EngineClock.hpp"
#include "keltoengine/graphics/DrawingContext.hpp"

namespace runtime {
class Graphics;
class Timer;
}  // namespace runtime

namespace rolvanes::game {

// Needs a current runtime context for as long as it is used.
class RuntimeEngineClock final : public keltoengine::EngineClock {
  public:
    RuntimeEngineClock();
    ~RuntimeEngineClock() override;

    std::int64_t getTimer() override;
    void startTimer(double periodMs, std::function<void()> onTick) override;
    void stopTimer() override;

  private:
    std::unique_ptr<runtime::Timer> timer_;
    std::function<void()> onTick_;
};

// Writes through to the Graphics it was given, which must outlive it.
class GraphicsDrawing final : public keltoengine::DrawingContext {
  public:
    explicit GraphicsDrawing(runtime::Graphics& graphics) : graphics_(graphics) {}

    void lineStyle(double thickness, int color, double alpha = 1) override;
    void moveTo(double x, double y) override;
    void lineTo(double x, double y) override;
    void drawCircle(double x, double y, double radius) override;
    void clear() override;

  private:
    runtime::Graphics& graphics_;
};

}  // namespace rolvanes::game

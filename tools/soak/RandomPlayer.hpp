// A seeded random player: each frame it may press or release one of the five game keys, click a
// button of the screen that is up, click the pause button or click anywhere. Everything it does is
// also written into a replay, so the session can be played again exactly.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "host/Replay.hpp"

namespace runtime {
class DisplayObject;
class Stage;
}  // namespace runtime
namespace rolvanes::app {
class GameProgram;
}

namespace rolvanes::soak {

class RandomPlayer {
  public:
    explicit RandomPlayer(std::uint64_t seed);

    // Queues this frame's input on the stage (delivered at the start of the frame about to run).
    void play(std::int64_t frame, runtime::Stage& stage, const app::GameProgram& game);

    const host::Replay& recorded() const { return recorded_; }

  private:
    bool chance(double p) { return unit_(random_) < p; }
    void key(std::int64_t frame, runtime::Stage& stage, int code, bool down);
    void click(std::int64_t frame, runtime::Stage& stage, double x, double y);
    void collectButtons(const runtime::DisplayObject& object);
    const runtime::DisplayObject* findVisible(const runtime::DisplayObject& object,
                                              const char* name) const;

    std::mt19937_64 random_;
    std::uniform_real_distribution<double> unit_{0.0, 1.0};
    std::array<bool, 5> held_{};
    std::int64_t idleUntil_ = 0;
    std::vector<const runtime::DisplayObject*> buttons_;  // reused each frame
    host::Replay recorded_;
};

}  // namespace rolvanes::soak

// The game as the executable's program: the art in the library, Main on the stage with the real
// subsystems, the key service bound to the application's focus, and the counts of every game
// event for the report.
//
// The physics outline view is recorded here, because only the app may reach into the level model
// for its world: it records the world's outlines at draw time into a plain list of segments and
// circles (OutlineRecorder), which render's outline painter draws over the picture. The stage is
// never touched, so the view can be switched at any moment without changing the run.
#pragma once

#include <array>
#include <memory>

#include "app/OutlineRecorder.hpp"
#include "app/Program.hpp"
#include "game/GameEvents.hpp"

namespace runtime {
class EventDispatcher;
class Sprite;
}  // namespace runtime
namespace rolvanes::game {
class Main;
}

namespace rolvanes::app {

class GameProgram : public Program {
  public:
    GameProgram(runtime::Context& context, const ProgramSettings& settings);
    ~GameProgram() override;

    nlohmann::json report() const override;
    void paintOutlines(cairo_t* cr, const render::Viewport& viewport) override;
    std::string flowState() const override;
    // Puts a level from a file in place of the built-in level of its theme; null: the built-ins.
    void useLevel(std::shared_ptr<const game::LevelDefinition> level);
    void levelChanged(std::shared_ptr<const game::LevelDefinition> level,
                      const std::vector<std::string>& errors) override;

    const game::Main& main() const { return *main_; }

    // The current run's physics outlines in stage units, recorded now. Empty before the first
    // run and when the run has no world.
    const OutlineRecorder& recordOutlines();

  private:
    void countEventsOf(runtime::EventDispatcher* dispatcher, game::GameEvent::Source source);

    runtime::Context& context_;
    std::shared_ptr<game::Main> main_;
    // Per event of game::GameEvent::kDispatched, in its order.
    std::array<long long, game::GameEvent::kDispatched.size()> counts_{};
    std::shared_ptr<OutlineRecorder> outlines_;
    // The errors of a broken save of a watched level, over everything; null when none.
    std::shared_ptr<runtime::Sprite> levelErrors_;
};

std::unique_ptr<Program> makeGameProgram(runtime::Context& context,
                                         const ProgramSettings& settings);

}  // namespace rolvanes::app

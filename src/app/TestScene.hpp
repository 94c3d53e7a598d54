// A small scene of the runtime, shown until the game runs in the executable: gradients, filled
// and stroked shapes and curves, text, a clip that plays (a turning wheel), a cloud moved every
// frame, and a button that counts its clicks. It exercises what the renderer and the hosts must
// get right, and a snapshot of it shows at a glance that they do.
#pragma once

#include <memory>

#include "app/Program.hpp"

namespace runtime {
class MovieClip;
class Shape;
class Sprite;
class TextField;
}  // namespace runtime

namespace rolvanes::app {

class TestScene : public Program {
  public:
    TestScene(runtime::Context& context, const ProgramSettings& settings);
    ~TestScene() override;

    nlohmann::json report() const override;

    int clicks() const { return clicks_; }

  private:
    void buildBackdrop();
    void buildShapes();
    void buildWheel();
    void buildButton();
    void buildTexts(const ProgramSettings& settings);
    void onClick();
    void onFrame();
    void paintButton(bool pressed);

    runtime::Context& context_;
    std::shared_ptr<runtime::Shape> cloud_;
    std::shared_ptr<runtime::MovieClip> wheel_;
    std::shared_ptr<runtime::Sprite> button_;
    std::shared_ptr<runtime::TextField> buttonLabel_;
    std::shared_ptr<runtime::TextField> status_;
    int clicks_ = 0;
};

// The factory main() uses until the game takes the stage.
std::unique_ptr<Program> makeTestScene(runtime::Context& context, const ProgramSettings& settings);

}  // namespace rolvanes::app

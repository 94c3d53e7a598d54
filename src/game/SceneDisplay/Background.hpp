// The backdrop behind the scrolling scene: the library symbol "Background", one frame per level
// (frame n + 1 holds level n's sky and far hills), in the world frame's background layer.
//
// Parallax: on every frame the backdrop takes a seventeenth of the scene's position, so over a
// whole level (the scene runs from x 0 to about -12160) it drifts left by about 715; each frame's
// drawing is wide enough to cover the stage all the way.
#pragma once

#include <memory>

#include "runtime/MovieClip.hpp"

namespace rolvanes::game {

class IGameBase;

class Background final : public runtime::MovieClip {
  public:
    static constexpr double PARALLAX = 17;  // the scene moves this many times as far

    // A backdrop in the world frame's background layer, showing level PassNumber and following
    // the scene. Throws std::logic_error before SceneDisplay::Initialize.
    static std::shared_ptr<Background> Make();

    // Use Make(); public only for std::make_shared.
    explicit Background(std::shared_ptr<const runtime::ClipDef> def);
    ~Background() override;

    // Stops on the frame of `level`. A number without a frame changes the picture not at all.
    void Show(int level);
    // Show(PassNumber) and follow the scene from now on (once, however often it is called).
    void Update();
    // No longer follows the scene; the picture stays where it is.
    void Stop();

  private:
    void onEnterFrame();

    IGameBase* gameBaseObj;
};

}  // namespace rolvanes::game

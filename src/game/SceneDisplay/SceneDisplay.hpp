// The scene display of one run: everything seen of a level besides its physics and the tank —
// the parallax backdrop (Background), the streamed scenery tiles (SceneSystem, SceneTitle) and the
// props with their pickup test (PropSystem). Pickups go out as "getStar", "getBomb" and
// "getJerrican" on SceneDisplay::instance(), the most recently constructed scene display, which
// is the current run's.
//
// The companions find the world frame and the tank through the class-wide slots filled by
// Initialize, so Initialize must run before any of them is made (that is, before Create).
//
// Ownership: Main owns the scene display; the scene display owns its three parts, which live in
// the world frame's layers (backdrop in the background layer, tiles in scene layer 0, props in
// scene layer 2). Destroying it takes all three off the display and ends their per-frame work.
// A newer scene display retires this one: its tiles and props go and its backdrop stops, so an
// old run can never report a pickup to the new one.
#pragma once

#include <memory>

#include "game/SceneDisplay/ISceneDisplay.hpp"

namespace rolvanes::game {

class Background;
class PropSystem;
class SceneSystem;

class SceneDisplay final : public ISceneDisplay {
  public:
    SceneDisplay();
    ~SceneDisplay() override;
    SceneDisplay(const SceneDisplay&) = delete;
    SceneDisplay& operator=(const SceneDisplay&) = delete;

    // The most recently constructed scene display still alive, or null.
    static SceneDisplay* instance();

    void Initialize(IGameBase& gameBase, ITank& tank) override;
    // A new backdrop, then the scenery and the props of level PassNumber. Throws std::logic_error
    // before Initialize. Called again, it replaces all three.
    void Create() override;
    // Backdrop frame of PassNumber, scenery from the level's start, every prop anew (also those
    // already picked up). Before any Create it creates.
    void Update() override;
    // Scenery and props off the display, their per-frame work ended; the backdrop stays and keeps
    // following the scene.
    void Destroy() override;

    // The parts, for tests and tools; null until Create.
    Background* background() const { return backgroundObj.get(); }
    SceneSystem* sceneSystem() const { return sceneSystemObj.get(); }
    PropSystem* propSystem() const { return propSystemObj.get(); }

  private:
    // Only the companions read the class-wide slots; they throw std::logic_error when
    // Initialize has not run.
    friend class Background;
    friend class PropSystem;
    friend class SceneSystem;
    friend class SceneTitle;
    static IGameBase& gameBaseObj();
    static ITank& tankObj();

    // Stops every part for good: a newer run has taken over, or this one ends.
    void retire();

    std::shared_ptr<SceneSystem> sceneSystemObj;
    std::shared_ptr<Background> backgroundObj;
    std::shared_ptr<PropSystem> propSystemObj;
};

}  // namespace rolvanes::game

// The level model: the one physics world of a run, its gravity and ground materials, the step
// once per rendered frame, and the current level built into the world with its decoration clips.
//
// The world is created by Initialize and kept for the run; levels come and go with Create,
// Update and Clear. The tank builds itself into the same world (Engine). Every level object sits
// at its fixed index in keltoObjs, in the order of the level's table (LevelData.hpp).
//
// Ownership: Main owns the model. The model owns the world, the level's objects, the decoration
// clips' bindings and the rope drawing layer; the clips live in the world frame's scene layers
// while the level is built and are taken off them by Clear. Destroying the model detaches its
// per-frame step, so a discarded run stops stepping.
#pragma once

#include <memory>
#include <vector>

#include "game/SceneModel/ISceneModel.hpp"

namespace keltoengine {
class EngineObject;
class DisplayAttacher;
}  // namespace keltoengine

namespace runtime {
class DisplayObject;
class MovieClip;
class Sprite;
class Timer;
}  // namespace runtime

namespace rolvanes::game {

struct LevelData;
struct LevelDefinition;

class SceneModel final : public ISceneModel {
  public:
    // Entries 48 to 66 of level 7 are the rope links drawn one second after the build.
    static constexpr int firstRopeLink = 48;
    static constexpr int ropeLinkCount = 19;
    static constexpr double ropeDrawDelayMs = 1000;

    // The world frame of the current run; set by Initialize.
    static IGameBase* gameBaseObj;

    // The current level's objects, at the indices of its table; every entry answers unload().
    std::vector<std::shared_ptr<keltoengine::EngineObject>> keltoObjs;
    // The current level's decoration clips.
    std::vector<std::shared_ptr<runtime::DisplayObject>> particleTitles;
    // Their bindings; empty where a moving surface keeps the binding itself.
    std::vector<std::shared_ptr<keltoengine::DisplayAttacher>> attachers;

    SceneModel();
    ~SceneModel() override;
    SceneModel(const SceneModel&) = delete;
    SceneModel& operator=(const SceneModel&) = delete;

    // Needs a current runtime context. Builds no level.
    void Initialize(IGameBase& gameBase) override;
    std::shared_ptr<keltoengine::KeltoEngine> Engine() const override { return engine; }
    // Builds level PassNumber (0 to 11; any other number builds nothing) and its decorations.
    void Create() override;
    void Update() override;
    void Clear() override;

    // The drawing layer of level 7's ropes (empty until the rope timer fires).
    const std::shared_ptr<runtime::Sprite>& ropeLayer() const { return temp; }
    bool ropeDrawingPending() const { return ropeTimer != nullptr; }

  private:
    void CreateModel();
    void bindParticleTitle();
    // One world step per rendered frame, whatever the real frame time.
    void mainLoop();

    void Model0();
    void Model1();
    void Model2();
    void Model3();
    void Model4();
    void Model5();
    void Model6();
    void Model7();
    void Model8();
    void Model9();
    void Model10();
    void Model11();
    // Every entry of the table at its own index, then the settings (static, mass, terrain,
    // materials) in that order.
    void build(const LevelData& level);
    void startRopeDrawing();
    void timerHandle();
    void stopRopeTimer();

    void pass3Title();
    void pass4Title();
    void pass7Title();
    void pass8Title();
    void pass9Title();
    void pass10Title();
    void pass11Title();
    // Every kind of a custom level's objects with a clip of its own.
    void bindCustomTitles(const LevelDefinition& level);
    // Plank clips on the entries that are rope particles.
    void bindRopeOf(const LevelDefinition& level, const char* symbol);
    // Ball clips: sized to the ball, on the prop layer, turning with the ball.
    void bindBalls(const char* symbol);
    // Plank clips: 40 x 40 on the scenery layer, following the rope particles' centres.
    void bindRope(const char* symbol);
    // Platform clips on the scenery layer, bound by the moving surface itself.
    template <class Platform>
    void bindPlatforms(const char* symbol);

    std::shared_ptr<keltoengine::KeltoEngine> engine;
    std::shared_ptr<runtime::Sprite> temp;
    std::unique_ptr<runtime::Timer> ropeTimer;
    runtime::MovieClip* mainObject = nullptr;
};

}  // namespace rolvanes::game

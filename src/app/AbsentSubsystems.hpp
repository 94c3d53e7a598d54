// Stand-ins for subsystems whose sources are not yet part of the game library. They keep every
// contract (events, lifetimes, plain values) and do nothing else: no physics, no pictures, no
// pickups. GameRunFactory uses one only while the real class is missing from the build.
#pragma once

#include <memory>

#include "game/SceneDisplay/ISceneDisplay.hpp"
#include "game/SceneModel/ISceneModel.hpp"
#include "game/Tank/ITank.hpp"

namespace rolvanes::app {

class AbsentSceneModel : public game::ISceneModel {
  public:
    void Initialize(game::IGameBase& gameBase) override;
    std::shared_ptr<keltoengine::KeltoEngine> Engine() const override { return world_; }
    void Create() override {}
    void Update() override {}
    void Clear() override {}

  private:
    std::shared_ptr<keltoengine::KeltoEngine> world_;
};

class AbsentTank : public game::ITank {
  public:
    void Create(double x, double y) override;
    void Destroy() override {}
    void DestroyEvent() override {}
    void Mar() override {}
    int Health() const override { return health_; }
    void Health(int value) override;
    int LifeNumber() const override { return lives_; }
    void LifeNumber(int value) override { lives_ = value; }
    int StarNumber() const override { return stars_; }
    void StarNumber(int value) override { stars_ = value; }
    double x() const override { return x_; }
    double y() const override { return y_; }
    std::shared_ptr<runtime::DisplayObjectContainer> BodyClip() const override { return nullptr; }
    void Initialize(game::IGameBase&, game::ISceneModel&) override {}
    void Pause() override {}
    void CancelPause() override {}

  private:
    int health_ = 100;
    int lives_ = 10;
    int stars_ = 0;
    double x_ = 0, y_ = 0;
};

class AbsentSceneDisplay : public game::ISceneDisplay {
  public:
    void Initialize(game::IGameBase&, game::ITank&) override {}
    void Create() override {}
    void Update() override {}
    void Destroy() override {}
};

}  // namespace rolvanes::app

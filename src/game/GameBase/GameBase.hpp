// The world frame of one run: the stage and its fixed size, the four screen layers on the
// document object, the scrolling scene (the library symbol GameScene) with its three layers, the
// camera that keeps the focus in the middle of the window, the level number and the game's score.
//
// Units: stage pixels (640 x 480); the scene is 12800 scene units wide and only scrolls
// horizontally. Ownership: Main owns the world frame; the world frame owns its containers and
// puts them on the document object for as long as it lives.
#pragma once

#include "game/GameBase/IGameBase.hpp"

#include <memory>

namespace rolvanes::game {

class GameBase final : public IGameBase {
  public:
    GameBase() = default;
    // Takes the screen layers off the document object and stops the camera.
    ~GameBase() override;
    GameBase(const GameBase&) = delete;
    GameBase& operator=(const GameBase&) = delete;

    // Needs a current runtime context with the GameScene symbol in its library. Throws
    // std::logic_error when GameScene lacks one of its three layers.
    void Initialize(runtime::MovieClip& mainObject) override;

    int PassNumber() const override { return passNumber; }
    void PassNumber(int value) override { passNumber = value; }
    int OverAllScore() const override { return overAllScore; }
    void OverAllScore(int value) override { overAllScore = value; }

    runtime::Stage& StageObject() const override;
    runtime::MovieClip& MainObject() const override;

    double StageWidth() const override { return stageWidth; }
    double StageHeight() const override { return stageHeight; }
    double GameSceneWidth() const override { return gameSceneWidth; }

    using Container = std::shared_ptr<runtime::DisplayObjectContainer>;
    const Container& BackgroundContainer() const override { return backgroundContainer; }
    const Container& GameSceneObj() const override { return gameScene; }
    const Container& StateBarContainer() const override { return stateBarContainer; }
    const Container& InterfaceContainer() const override { return interfaceContainer; }
    const Container& GameSceneLayer0() const override { return gameSceneLayer0; }
    const Container& GameSceneLayer1() const override { return gameSceneLayer1; }
    const Container& GameSceneLayer2() const override { return gameSceneLayer2; }

    void MoveGameSceneTo(double x, double y) override;
    void Focus(const std::shared_ptr<runtime::DisplayObject>& target) override;

  private:
    // The camera, once per rendered frame on the scene container.
    void cameraStep();

    runtime::Stage* stageObject = nullptr;
    runtime::MovieClip* mainObject = nullptr;  // outlives the run
    double stageWidth = 640;
    double stageHeight = 480;
    double gameSceneWidth = 12800;
    Container gameSceneLayer0;
    Container gameSceneLayer1;
    Container gameSceneLayer2;
    int passNumber = 0;
    Container gameScene;
    std::weak_ptr<runtime::DisplayObject> focusObj;
    Container backgroundContainer;
    Container stateBarContainer;
    Container interfaceContainer;
    int overAllScore = 0;
};

}  // namespace rolvanes::game

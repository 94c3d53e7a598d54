// The world frame as the other subsystems see it: the stage and its fixed size, the four screen
// layers, the scrolling scene with its three layers, the camera, and the two numbers that outlive
// a level (the level number and the whole game's score).
//
// Units: stage pixels of the 640 x 480 stage, x to the right, y downwards. The scene layers are in
// scene units; the scene scrolls horizontally behind the window.
//
// Ownership: Main owns the one world frame of a run. Everyone else keeps a plain reference for the
// lifetime of the run and never owns it. The containers returned here live as long as the world
// frame; keeping one beyond the run is a mistake.
#pragma once

#include <memory>

namespace runtime {
class DisplayObject;
class DisplayObjectContainer;
class MovieClip;
class Stage;
}  // namespace runtime

namespace rolvanes::game {

class IGameBase {
  public:
    virtual ~IGameBase() = default;

    // Called once by Main right after construction. `mainObject` is the application's document
    // object; it must already be on the stage and outlive the world frame. The world frame adds
    // its four screen layers to it, and takes them off again when it is destroyed.
    virtual void Initialize(runtime::MovieClip& mainObject) = 0;

    // Current level, 0 to 11. Plain stored value: setting it does nothing else.
    virtual int PassNumber() const = 0;
    virtual void PassNumber(int value) = 0;

    // Score of the whole game so far. Plain stored value.
    virtual int OverAllScore() const = 0;
    virtual void OverAllScore(int value) = 0;

    // The root of the display tree: keyboard focus target, reference space for on-screen bounds.
    // This and MainObject throw std::logic_error before Initialize, as every subsystem's parts do
    // when used before their Initialize.
    virtual runtime::Stage& StageObject() const = 0;
    // The application's document object; its per-frame tick drives the physics.
    virtual runtime::MovieClip& MainObject() const = 0;

    virtual double StageWidth() const = 0;      // 640
    virtual double StageHeight() const = 0;     // 480
    virtual double GameSceneWidth() const = 0;  // 12800, every level's width in scene units

    // Screen layers, bottom to top: background, scene, status bar, interface.
    virtual const std::shared_ptr<runtime::DisplayObjectContainer>& BackgroundContainer() const = 0;
    virtual const std::shared_ptr<runtime::DisplayObjectContainer>& GameSceneObj() const = 0;
    virtual const std::shared_ptr<runtime::DisplayObjectContainer>& StateBarContainer() const = 0;
    virtual const std::shared_ptr<runtime::DisplayObjectContainer>& InterfaceContainer() const = 0;

    // Scene layers, in scene units: scenery (0), tank (1), props (2).
    virtual const std::shared_ptr<runtime::DisplayObjectContainer>& GameSceneLayer0() const = 0;
    virtual const std::shared_ptr<runtime::DisplayObjectContainer>& GameSceneLayer1() const = 0;
    virtual const std::shared_ptr<runtime::DisplayObjectContainer>& GameSceneLayer2() const = 0;

    // Puts the scene container at (x, y) in stage units.
    virtual void MoveGameSceneTo(double x, double y) = 0;
    // Makes the camera follow `target` from the next frame on; a later call only replaces the
    // target. The target is not kept alive: once it is gone or off the display the camera rests.
    virtual void Focus(const std::shared_ptr<runtime::DisplayObject>& target) = 0;
};

}  // namespace rolvanes::game

// The root of the display list: a fixed 640 × 480 area. The host shows it scaled to its window
// (scaleMode, align and displayState say how the game asks for it), feeds it input, and calls
// advanceFrame() 30 times a virtual second.
//
// One frame (advanceFrame):
//   1. the clock moves on by 1000/30 ms;
//   2. the input queued since the last frame is delivered, in the order it was queued;
//   3. every timer due up to the new time fires, in time order;
//   4. ENTER_FRAME goes to every dispatcher with a listener for it, on the display or not;
//   5. clips run their timelines (pending frame-1 scripts, playing clips one frame on).
// Then the host renders.
//
// Key events go to the object with the keyboard focus when it is on this stage, else to the
// stage, and bubble up to the stage. Clicks go to the topmost clickable object under the point
// and bubble up to the stage.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "runtime/DisplayObjectContainer.hpp"

namespace runtime {

class Context;

enum class StageScaleMode { ExactFit, ShowAll, NoBorder, NoScale };
enum class StageAlign {
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight
};
enum class StageDisplayState { Normal, FullScreen };

class Stage : public DisplayObjectContainer {
  public:
    static constexpr double WIDTH = 640;
    static constexpr double HEIGHT = 480;
    static constexpr int FRAME_RATE = 30;

    // Made by the Context; one per context.
    explicit Stage(Context& context);
    ~Stage() override;

    double stageWidth() const { return WIDTH; }
    double stageHeight() const { return HEIGHT; }
    int frameRate() const { return FRAME_RATE; }

    // How the game wants to be shown; the host reads these.
    StageScaleMode scaleMode = StageScaleMode::ShowAll;
    StageAlign align = StageAlign::Center;
    StageDisplayState displayState = StageDisplayState::Normal;

    // Keyboard focus: the object key events are dispatched on (null or off-stage: the stage).
    void setFocus(const std::shared_ptr<DisplayObject>& object) { focus_ = object; }
    std::shared_ptr<DisplayObject> focus() const { return focus_.lock(); }

    // Input, queued by the host (or a test, or a replay) and delivered at the next frame.
    void queueKeyDown(int keyCode);
    void queueKeyUp(int keyCode);
    void queueClick(double stageX, double stageY);  // mouse down, up and click at one point
    void queueActivate();                           // the application came to the front
    void queueDeactivate();                         // the application lost the front
    // The pointer moved (MOUSE_MOVE on the object under it, bubbling).
    void queueMouseMove(double stageX, double stageY);
    // The button went down / up: MOUSE_DOWN on the target under the pointer; MOUSE_UP on the
    // one under it at the release, then CLICK if that is the object the press went down on.
    void queueMouseDown(double stageX, double stageY);
    void queueMouseUp(double stageX, double stageY);

    // Called for every key-down whose default action no listener prevented, with its key code.
    // The host sets it (to leave the application on an unprevented Back key, for instance).
    std::function<void(int keyCode)> defaultKeyAction;

    // Delivers key and mouse events at once, outside the frame order (for hosts whose own
    // notifications arrive in the middle of a frame, such as the virtual keyboard relay).
    // Returns false when a listener prevented the default action.
    bool dispatchKey(const char* type, int keyCode);
    void dispatchClick(double stageX, double stageY);
    void dispatchMouseDown(double stageX, double stageY);
    void dispatchMouseUp(double stageX, double stageY);
    void dispatchMouseMove(double stageX, double stageY);

    // The object a click at the point would target (null: nothing clickable; the stage itself
    // counts only where it draws).
    std::shared_ptr<DisplayObject> clickTargetAt(double stageX, double stageY);
    // Whether the pointer should show a hand at the point: the click target or one of its
    // ancestors is a Sprite with buttonMode and useHandCursor set.
    bool handCursorAt(double stageX, double stageY);
    // The pointer's last known stage position, and whether its button is held.
    double mouseX() const { return mouseX_; }
    double mouseY() const { return mouseY_; }
    bool mouseIsDown() const { return mouseDown_; }

    // One frame, as above. The same as Context::advanceFrame.
    void advanceFrame();
    // The owning context (std::logic_error once it is gone: a stage must not outlive it).
    Context& context() const;

  private:
    friend class Context;
    enum class InputKind {
        KeyDown,
        KeyUp,
        Click,
        Activate,
        Deactivate,
        MouseMove,
        MouseDown,
        MouseUp
    };
    struct Input {
        InputKind kind;
        int keyCode;
        double x, y;
    };
    void deliverInput();
    std::shared_ptr<DisplayObject> targetAt(double stageX, double stageY);
    void dispatchMouse(const char* type, const std::shared_ptr<DisplayObject>& target,
                       double stageX, double stageY);

    Context* context_;
    std::weak_ptr<DisplayObject> focus_;
    std::vector<Input> queue_;
    std::vector<Input> delivering_;  // swapped with queue_ each frame, storage kept
    double mouseX_ = 0, mouseY_ = 0;
    bool mouseDown_ = false;
    std::weak_ptr<DisplayObject> pressed_;  // what the button went down on
};

}  // namespace runtime

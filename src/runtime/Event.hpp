// Events of the display runtime. An event is a transient object: it lives for the length of one
// dispatchEvent call and listeners must not keep a pointer to it or to its targets.
#pragma once

#include <string>
#include <utility>

namespace runtime {

class EventDispatcher;

class Event {
  public:
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* ADDED = "added";                  // on the child, after addChild
    static constexpr const char* REMOVED = "removed";              // on the child, before it leaves
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";  // each object of the subtree
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* COMPLETE = "complete";

    // Game events carry only their name: Event("getStar").
    explicit Event(std::string type, bool bubbles = false, bool cancelable = false);
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }

    // The object the event was dispatched on, and the one whose listeners run right now (they
    // differ while a bubbling event climbs the display list). Both are null before a dispatch;
    // currentTarget is null again after it, target stays (and may dangle: do not follow it).
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }

    // Cancels the default action of a cancelable event (the host's Back key quitting the
    // application, for instance). Has no effect on an event that is not cancelable.
    void preventDefault();
    bool isDefaultPrevented() const { return defaultPrevented_; }

    // Stops the climb to further ancestors after the current object's listeners have run.
    void stopPropagation() { propagationStopped_ = true; }
    // Stops at once, also skipping the remaining listeners of the current object.
    void stopImmediatePropagation() { propagationStopped_ = immediateStopped_ = true; }
    bool isPropagationStopped() const { return propagationStopped_; }
    bool isImmediatePropagationStopped() const { return immediateStopped_; }

  private:
    friend class EventDispatcher;
    // Readies a reused event for its next dispatch (the frame broadcast reuses one event).
    void resetForDispatch();

    std::string type_;
    bool bubbles_ = false;
    bool cancelable_ = false;
    bool defaultPrevented_ = false;
    bool propagationStopped_ = false;
    bool immediateStopped_ = false;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
};

class KeyboardEvent : public Event {
  public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    // Key events from the host bubble and are cancelable, so that the default action of the
    // host's Back and Menu keys can be prevented. Key codes are those of runtime/Keyboard.hpp.
    KeyboardEvent(std::string type, int keyCode, bool bubbles = true, bool cancelable = true)
        : Event(std::move(type), bubbles, cancelable), keyCode(keyCode) {}

    int keyCode = 0;
};

class MouseEvent : public Event {
  public:
    static constexpr const char* CLICK = "click";
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_MOVE = "mouseMove";

    MouseEvent(std::string type, double stageX, double stageY, bool bubbles = true)
        : Event(std::move(type), bubbles, false), stageX(stageX), stageY(stageY) {}

    double stageX = 0;  // where the pointer is, in stage units
    double stageY = 0;
    double localX = 0;  // the same point in the coordinates of the event's target
    double localY = 0;
};

class TimerEvent : public Event {
  public:
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_COMPLETE = "timerComplete";

    explicit TimerEvent(std::string type) : Event(std::move(type), false, false) {}
};

}  // namespace runtime

// Which keys are held, told as two named events: "KeyDown" at every new press and then once per
// rendered frame for as long as any key is held, and "KeyUp" at every release, dispatched while
// the released key still reads as held (so a listener can ask which key it was).
//
// One shared instance per application, bound to the stage it was first asked for. Key codes are
// those of runtime/Keyboard.hpp; the events carry no data, listeners ask IsDown.
#pragma once

#include <bitset>
#include <memory>
#include <set>

#include "runtime/EventDispatcher.hpp"

namespace runtime {
class Event;
class KeyboardEvent;
class Stage;
}  // namespace runtime

namespace rolvanes::game {

class MyKey : public runtime::EventDispatcher {
  public:
    static constexpr const char* KEY_DOWN = "KeyDown";
    static constexpr const char* KEY_UP = "KeyUp";

    // The shared instance, made on the first call with `stage`; later calls ignore the argument.
    // An instance whose stage is gone (its runtime context ended) is replaced when a live stage
    // is passed, so a new context does not inherit a deaf key service.
    static std::shared_ptr<MyKey> Instance(runtime::Stage* stage = nullptr);

    explicit MyKey(runtime::Stage* stage);
    ~MyKey() override;

    bool IsDown(int keyCode) const;
    // True when NO key is held, false as soon as one is: the answer is inverted on purpose, the
    // callers rely on it.
    bool IsDownAnyKey() const;

    // Releases every held key as if its key-up had come ("KeyUp" for each, lowest code first)
    // and stops the per-frame "KeyDown". For when the application loses the keyboard and the
    // key-ups will never arrive.
    void Clear();

    // Empties the shared instance and stops listening to the stage.
    void destroy();

  private:
    void onKeyDown(runtime::KeyboardEvent& event);
    void onKeyUp(runtime::KeyboardEvent& event);
    void onEnterFrame();
    void release(int keyCode);
    void startTick();
    void stopTick();
    // The lowest held code; only called while a key is held.
    int lowestHeld() const;

    static std::shared_ptr<MyKey> instance;

    std::weak_ptr<runtime::Stage> target;
    // The held key codes: a keyboard's codes (0..255) in a table, so pressing and releasing are
    // constant-time whatever is held; any other code (a test's, say) in an ordered set beside it.
    static constexpr int kKeyboardCodes = 256;
    std::bitset<kKeyboardCodes> keys;
    std::size_t keysHeld = 0;  // set bits of `keys`
    std::set<int> otherKeys;
    bool ticking = false;
};

}  // namespace rolvanes::game

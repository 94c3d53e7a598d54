// "SingleKeyDown" once when a key goes down, ignoring that key's automatic repeats. Only the
// last key pressed is remembered: after pressing A and then B while A is held, a repeat of A
// counts as a new press, and releasing A leaves B remembered.
//
// One shared instance per application, bound to the stage it was first asked for.
#pragma once

#include <memory>

#include "runtime/EventDispatcher.hpp"

namespace runtime {
class KeyboardEvent;
class Stage;
}  // namespace runtime

namespace rolvanes::game {

class MyKeySingleDown : public runtime::EventDispatcher {
  public:
    static constexpr const char* SINGLE_KEY_DOWN = "SingleKeyDown";

    // As MyKey::Instance: made on first use, replaced only once its stage is gone.
    static std::shared_ptr<MyKeySingleDown> Instance(runtime::Stage* stage = nullptr);

    explicit MyKeySingleDown(runtime::Stage* stage);
    ~MyKeySingleDown() override;

    // The code of the last key that went down and has not been released since; -1 for none.
    int lastKey() const { return lastKey_; }
    // Forgets the remembered key, so the next press of any key counts.
    void Clear() { lastKey_ = -1; }

    // Empties the shared instance and stops listening to the stage.
    void destroy();

  private:
    void onKeyDown(runtime::KeyboardEvent& event);
    void onKeyUp(runtime::KeyboardEvent& event);

    static std::shared_ptr<MyKeySingleDown> instance;

    std::weak_ptr<runtime::Stage> target;
    int lastKey_ = -1;
};

}  // namespace rolvanes::game

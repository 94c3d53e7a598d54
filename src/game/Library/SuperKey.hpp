// The key service the game talks to: it owns the shared MyKey and MyKeySingleDown and passes on
// their "KeyDown", "KeyUp" and "SingleKeyDown" under the same names, and their queries.
//
// Because the MyKey is made (and so listens to the stage) before the MyKeySingleDown, a
// "SingleKeyDown" listener already sees the new key as held, after that press's "KeyDown".
//
// Usage: the tank binds it to the stage with SuperKey::Instance(&stage) and listens to it; the
// game flow calls SuperKey::Instance()->Clear() when the application loses the front.
#pragma once

#include <memory>

#include "runtime/EventDispatcher.hpp"

namespace runtime {
class Event;
class Stage;
}  // namespace runtime

namespace rolvanes::game {

class MyKey;
class MyKeySingleDown;

class SuperKey : public runtime::EventDispatcher {
  public:
    static constexpr const char* KEY_DOWN = "KeyDown";
    static constexpr const char* KEY_UP = "KeyUp";
    static constexpr const char* SINGLE_KEY_DOWN = "SingleKeyDown";

    // The shared instance, made on the first call with `stage`; later calls ignore the argument.
    // An instance whose stage is gone is replaced when a live stage is passed. Called without a
    // stage before any stage was given, it returns an instance that hears nothing until bound.
    static std::shared_ptr<SuperKey> Instance(runtime::Stage* stage = nullptr);

    explicit SuperKey(runtime::Stage* stage);
    ~SuperKey() override;

    bool IsDown(int keyCode) const;
    // True when NO key is held (see MyKey::IsDownAnyKey).
    bool IsDownAnyKey() const;

    // Releases every held key ("KeyUp" for each) and forgets the single-press key.
    void Clear();

    // Empties the shared instance and destroys both parts.
    void destroy();

    const std::shared_ptr<MyKey>& mk() const { return mk_; }
    const std::shared_ptr<MyKeySingleDown>& mks() const { return mks_; }

  private:
    void onKeyDown();
    void onKeyUp();
    void onSingleKeyDown();

    static std::shared_ptr<SuperKey> instance;

    std::shared_ptr<MyKey> mk_;
    std::shared_ptr<MyKeySingleDown> mks_;
    std::weak_ptr<runtime::Stage> target;
};

}  // namespace rolvanes::game

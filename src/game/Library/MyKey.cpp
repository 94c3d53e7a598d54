#include "game/Library/MyKey.hpp"

#include <algorithm>

#include "runtime/Event.hpp"
#include "runtime/Stage.hpp"

namespace rolvanes::game {

std::shared_ptr<MyKey> MyKey::instance;

std::shared_ptr<MyKey> MyKey::Instance(runtime::Stage* stage) {
    if (instance && stage && instance->target.expired()) instance->destroy();
    if (!instance) instance = std::make_shared<MyKey>(stage);
    return instance;
}

MyKey::MyKey(runtime::Stage* stage) {
    keys.reserve(16);
    if (!stage) return;
    target = std::static_pointer_cast<runtime::Stage>(stage->self());
    stage->addEventListener(runtime::KeyboardEvent::KEY_DOWN, this, &MyKey::onKeyDown);
    stage->addEventListener(runtime::KeyboardEvent::KEY_UP, this, &MyKey::onKeyUp);
}

MyKey::~MyKey() {
    // A key service dropped without destroy() must not leave dangling listeners on the stage.
    if (std::shared_ptr<runtime::Stage> stage = target.lock()) {
        stage->removeEventListener(runtime::KeyboardEvent::KEY_DOWN, this, &MyKey::onKeyDown);
        stage->removeEventListener(runtime::KeyboardEvent::KEY_UP, this, &MyKey::onKeyUp);
        stage->removeEventListener(runtime::Event::ENTER_FRAME, this, &MyKey::onEnterFrame);
    }
}

bool MyKey::IsDown(int keyCode) const {
    return std::binary_search(keys.begin(), keys.end(), keyCode);
}

bool MyKey::IsDownAnyKey() const {
    return keys.empty();
}

void MyKey::Clear() {
    // One at a time from the lowest, each told while it still reads held, as a real release.
    // Whatever a "KeyUp" listener pressed meanwhile is dropped too: nothing may stay held.
    for (std::size_t n = keys.size(); n > 0 && !keys.empty(); --n) release(keys.front());
    keys.clear();
    stopTick();
}

void MyKey::destroy() {
    // Keeps this alive to the end when the shared slot held the last reference.
    std::shared_ptr<MyKey> keep = instance.get() == this ? std::move(instance) : nullptr;
    if (std::shared_ptr<runtime::Stage> stage = target.lock()) {
        stage->removeEventListener(runtime::KeyboardEvent::KEY_DOWN, this, &MyKey::onKeyDown);
        stage->removeEventListener(runtime::KeyboardEvent::KEY_UP, this, &MyKey::onKeyUp);
    }
    stopTick();
    target.reset();
}

void MyKey::onKeyDown(runtime::KeyboardEvent& event) {
    const int code = event.keyCode;
    if (IsDown(code)) return;  // an automatic repeat of a held key adds nothing
    keys.insert(std::lower_bound(keys.begin(), keys.end(), code), code);
    dispatchEvent(runtime::Event(KEY_DOWN));
    startTick();
}

void MyKey::onKeyUp(runtime::KeyboardEvent& event) {
    release(event.keyCode);
}

void MyKey::release(int keyCode) {
    // Told before the key is cleared, so listeners can still see which key went up.
    dispatchEvent(runtime::Event(KEY_UP));
    const auto it = std::lower_bound(keys.begin(), keys.end(), keyCode);
    if (it != keys.end() && *it == keyCode) keys.erase(it);
    if (IsDownAnyKey()) stopTick();
}

void MyKey::onEnterFrame() {
    dispatchEvent(runtime::Event(KEY_DOWN));
}

void MyKey::startTick() {
    if (ticking) return;
    std::shared_ptr<runtime::Stage> stage = target.lock();
    if (!stage) return;
    stage->addEventListener(runtime::Event::ENTER_FRAME, this, &MyKey::onEnterFrame);
    ticking = true;
}

void MyKey::stopTick() {
    if (!ticking) return;
    ticking = false;
    if (std::shared_ptr<runtime::Stage> stage = target.lock())
        stage->removeEventListener(runtime::Event::ENTER_FRAME, this, &MyKey::onEnterFrame);
}

}  // namespace rolvanes::game

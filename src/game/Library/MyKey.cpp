#include "game/Library/MyKey.hpp"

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
    if (keyCode >= 0 && keyCode < kKeyboardCodes) return keys[static_cast<std::size_t>(keyCode)];
    return otherKeys.count(keyCode) != 0;
}

bool MyKey::IsDownAnyKey() const {
    return keysHeld == 0 && otherKeys.empty();
}

int MyKey::lowestHeld() const {
    if (!otherKeys.empty() && *otherKeys.begin() < 0) return *otherKeys.begin();
    for (int code = 0; keysHeld > 0 && code < kKeyboardCodes; ++code)
        if (keys[static_cast<std::size_t>(code)]) return code;
    return *otherKeys.begin();
}

void MyKey::Clear() {
    // One at a time from the lowest, each told while it still reads held, as a real release.
    // Whatever a "KeyUp" listener pressed meanwhile is dropped too: nothing may stay held.
    for (std::size_t n = keysHeld + otherKeys.size(); n > 0 && !IsDownAnyKey(); --n)
        release(lowestHeld());
    keys.reset();
    keysHeld = 0;
    otherKeys.clear();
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
    if (code >= 0 && code < kKeyboardCodes) {
        keys.set(static_cast<std::size_t>(code));
        ++keysHeld;
    } else {
        otherKeys.insert(code);
    }
    dispatchEvent(runtime::Event(KEY_DOWN));
    startTick();
}

void MyKey::onKeyUp(runtime::KeyboardEvent& event) {
    release(event.keyCode);
}

void MyKey::release(int keyCode) {
    // Told before the key is cleared, so listeners can still see which key went up.
    dispatchEvent(runtime::Event(KEY_UP));
    if (keyCode >= 0 && keyCode < kKeyboardCodes) {
        if (keys[static_cast<std::size_t>(keyCode)]) --keysHeld;
        keys.reset(static_cast<std::size_t>(keyCode));
    } else {
        otherKeys.erase(keyCode);
    }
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

/*
 * Filters the stage's key events through one remembered code: a key-down that differs from it
 * replaces it and is announced, an equal one is dropped, and a matching key-up sets it back to -1.
 * The stage is held weakly, so teardown removes the listeners only while the stage still exists.
 */
#include "game/Library/MyKeySingleDown.hpp"

#include "runtime/Event.hpp"
#include "runtime/Stage.hpp"

namespace rolvanes::game {

std::shared_ptr<MyKeySingleDown> MyKeySingleDown::instance;

std::shared_ptr<MyKeySingleDown> MyKeySingleDown::Instance(runtime::Stage* stage) {
    // An instance made without a stage also counts as expired, so the next call that brings one
    // replaces it. Listeners placed on the old object do not move to the new one.
    if (instance && stage && instance->target.expired()) instance->destroy();
    if (!instance) instance = std::make_shared<MyKeySingleDown>(stage);
    return instance;
}

MyKeySingleDown::MyKeySingleDown(runtime::Stage* stage) {
    if (!stage) return;
    target = std::static_pointer_cast<runtime::Stage>(stage->self());
    stage->addEventListener(runtime::KeyboardEvent::KEY_DOWN, this, &MyKeySingleDown::onKeyDown);
    stage->addEventListener(runtime::KeyboardEvent::KEY_UP, this, &MyKeySingleDown::onKeyUp);
}

MyKeySingleDown::~MyKeySingleDown() {
    if (std::shared_ptr<runtime::Stage> stage = target.lock()) {
        stage->removeEventListener(runtime::KeyboardEvent::KEY_DOWN, this,
                                   &MyKeySingleDown::onKeyDown);
        stage->removeEventListener(runtime::KeyboardEvent::KEY_UP, this, &MyKeySingleDown::onKeyUp);
    }
}

void MyKeySingleDown::destroy() {
    // Keeps this alive to the end when the shared slot held the last reference.
    std::shared_ptr<MyKeySingleDown> keep = instance.get() == this ? std::move(instance) : nullptr;
    if (std::shared_ptr<runtime::Stage> stage = target.lock()) {
        stage->removeEventListener(runtime::KeyboardEvent::KEY_DOWN, this,
                                   &MyKeySingleDown::onKeyDown);
        stage->removeEventListener(runtime::KeyboardEvent::KEY_UP, this, &MyKeySingleDown::onKeyUp);
    }
    target.reset();
}

void MyKeySingleDown::onKeyDown(runtime::KeyboardEvent& event) {
    if (event.keyCode == lastKey_) return;
    // Stored before the dispatch, so a listener can read the new key through lastKey().
    lastKey_ = event.keyCode;
    dispatchEvent(runtime::Event(SINGLE_KEY_DOWN));
}

void MyKeySingleDown::onKeyUp(runtime::KeyboardEvent& event) {
    if (event.keyCode == lastKey_) lastKey_ = -1;
}

}  // namespace rolvanes::game

/*
 * Keeps one shared key service that subscribes to two lower-level key objects and sends their
 * events on as its own, while the held-key queries go straight to the first of them. The stage is
 * held weakly, and its expiry tells Instance to rebuild. Teardown goes through destroy, which
 * empties the shared slot and shuts down both parts.
 */
#include "game/Library/SuperKey.hpp"

#include "game/Library/MyKey.hpp"
#include "game/Library/MyKeySingleDown.hpp"
#include "runtime/Event.hpp"
#include "runtime/Stage.hpp"

namespace rolvanes::game {

std::shared_ptr<SuperKey> SuperKey::instance;

std::shared_ptr<SuperKey> SuperKey::Instance(runtime::Stage* stage) {
    // An instance made without a stage counts as expired too, so the first call that brings a
    // stage replaces it. Listeners added to the old instance do not carry over to the new one.
    if (instance && stage && instance->target.expired()) instance->destroy();
    if (!instance) instance = std::make_shared<SuperKey>(stage);
    return instance;
}

SuperKey::SuperKey(runtime::Stage* stage) {
    if (stage) target = std::static_pointer_cast<runtime::Stage>(stage->self());
    // MyKey first: it must hear the stage's key-down before MyKeySingleDown does.
    mk_ = MyKey::Instance(stage);
    mk_->addEventListener(MyKey::KEY_DOWN, this, &SuperKey::onKeyDown);
    mk_->addEventListener(MyKey::KEY_UP, this, &SuperKey::onKeyUp);
    mks_ = MyKeySingleDown::Instance(stage);
    mks_->addEventListener(MyKeySingleDown::SINGLE_KEY_DOWN, this, &SuperKey::onSingleKeyDown);
}

SuperKey::~SuperKey() {
    mk_->removeEventListener(MyKey::KEY_DOWN, this, &SuperKey::onKeyDown);
    mk_->removeEventListener(MyKey::KEY_UP, this, &SuperKey::onKeyUp);
    mks_->removeEventListener(MyKeySingleDown::SINGLE_KEY_DOWN, this, &SuperKey::onSingleKeyDown);
}

bool SuperKey::IsDown(int keyCode) const {
    return mk_->IsDown(keyCode);
}

bool SuperKey::IsDownAnyKey() const {
    return mk_->IsDownAnyKey();
}

void SuperKey::Clear() {
    mk_->Clear();
    mks_->Clear();
}

void SuperKey::destroy() {
    // Keeps this alive to the end when the shared slot held the last reference.
    std::shared_ptr<SuperKey> keep = instance.get() == this ? std::move(instance) : nullptr;
    // Both pointers stay set after this, since the destructor still unsubscribes through them.
    mk_->destroy();
    mks_->destroy();
    target.reset();
}

void SuperKey::onKeyDown() {
    dispatchEvent(runtime::Event(KEY_DOWN));
}

void SuperKey::onKeyUp() {
    dispatchEvent(runtime::Event(KEY_UP));
}

void SuperKey::onSingleKeyDown() {
    dispatchEvent(runtime::Event(SINGLE_KEY_DOWN));
}

}  // namespace rolvanes::game

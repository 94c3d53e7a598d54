#include "game/MyInterface.hpp"

#include <string_view>

#include "runtime/Context.hpp"
#include "runtime/Event.hpp"
#include "runtime/Sound.hpp"
#include "runtime/Stage.hpp"

namespace rolvanes::game {

MyInterface& MyInterface::instance() {
    if (!_instance) {
        // Kept only once the host has taken both handlers, so a host that fails half-way leaves
        // nothing behind and the next call starts afresh. The handlers hold the bridge weakly:
        // once it is forgotten they do nothing.
        std::shared_ptr<MyInterface> bridge(
            new MyInterface(runtime::Context::current().hostServices()));
        std::weak_ptr<MyInterface> weak = bridge;
        bridge->host.setLifecycleHandler([weak](const std::string& type) {
            if (auto self = weak.lock()) self->status(type);
        });
        bridge->host.setKeyHandlers(
            [weak](int code) {
                if (auto self = weak.lock()) self->interfaceKeyDown(code);
            },
            [weak](int code) {
                if (auto self = weak.lock()) self->interfaceKeyUp(code);
            });
        _instance = std::move(bridge);
    }
    return *_instance;
}

void MyInterface::destroyInstance() {
    _instance.reset();
}

void MyInterface::myStage(runtime::Stage& stage) {
    _myStage = std::static_pointer_cast<runtime::Stage>(stage.self());
}

void MyInterface::initAd() {
    host.initAd();
}
void MyInterface::setAdPos(int position) {
    host.setAdPos(position);
}
void MyInterface::showHalfAd() {
    host.showHalfAd();
}
void MyInterface::exitAds() {
    host.exitAds();
}
void MyInterface::showKeyBord() {
    host.showKeyboard();
}
void MyInterface::hidKeyBord() {
    host.hideKeyboard();
}
void MyInterface::submitScore(int score) {
    host.submitScore(score);
}
void MyInterface::highScore() {
    host.showLeaderboard();
}
void MyInterface::moreGame() {
    host.showMoreGames();
}

void MyInterface::status(const std::string& type) {
    if (type == runtime::HostServices::LIFECYCLE_PAUSE) {
        runtime::SoundMixer::setVolume(0);
    } else if (type == runtime::HostServices::LIFECYCLE_RESUME) {
        runtime::SoundMixer::setVolume(1);
    } else if (type == runtime::HostServices::LIFECYCLE_DESTROY) {
        host.exitApplication();
    }
}

void MyInterface::interfaceKeyDown(int keyCode) {
    relayKey(runtime::KeyboardEvent::KEY_DOWN, keyCode);
}
void MyInterface::interfaceKeyUp(int keyCode) {
    relayKey(runtime::KeyboardEvent::KEY_UP, keyCode);
}

// Queued with the stage's own input rather than dispatched at once: the host reports its keys
// between frames, and a key must reach the game at the start of the next frame, at that frame's
// time and in turn with the real keyboard's keys, just as a replay of the run delivers it.
// Otherwise a hop timed on the clock could be let through live and refused in the replay.
void MyInterface::relayKey(const char* type, int keyCode) {
    const std::shared_ptr<runtime::Stage> stage = _myStage.lock();
    if (!stage) return;
    if (std::string_view(type) == runtime::KeyboardEvent::KEY_DOWN)
        stage->queueKeyDown(keyCode);
    else
        stage->queueKeyUp(keyCode);
}

}  // namespace rolvanes::game

// The game's one bridge to the host's own services: adverts, the on-screen virtual keyboard, the
// leaderboard, the more-games page and the application's lifecycle. Nothing else in the game
// talks to the host.
//
// The bridge is made on first use of instance(), from the current runtime context's host
// services. When the host has none, or refuses to register the bridge's handlers, instance()
// throws and the next call tries again. Every operation asks one thing of the host and may throw
// when the host lacks that service: callers guard their calls, write their own debug message and
// carry on without the service.
//
// What the host tells the bridge:
//   - virtual key down/up (key codes of runtime/Keyboard.hpp) become ordinary key events on the
//     stage given to myStage, bubbling and cancelable, indistinguishable from a real keyboard:
//     like the keyboard's, they are delivered at the start of the next frame;
//   - lifecycle: pause mutes all sound (the game goes on), resume restores full volume, destroy
//     leaves the application.
#pragma once

#include <memory>
#include <string>

#include "runtime/EventDispatcher.hpp"
#include "runtime/HostServices.hpp"

namespace runtime {
class Stage;
}

namespace rolvanes::game {

class MyInterface : public runtime::EventDispatcher {
  public:
    // Banner positions, in the host's own codes.
    static constexpr int LT = runtime::HostServices::AD_LEFT_TOP;
    static constexpr int CT = runtime::HostServices::AD_CENTER_TOP;
    static constexpr int RT = runtime::HostServices::AD_RIGHT_TOP;
    static constexpr int LB = runtime::HostServices::AD_LEFT_BOTTOM;
    static constexpr int CB = runtime::HostServices::AD_CENTER_BOTTOM;
    static constexpr int RB = runtime::HostServices::AD_RIGHT_BOTTOM;

    // The shared bridge, made on first use. Throws (a std::exception) when the host's services
    // are missing; nothing is kept then, so the next call tries again.
    static MyInterface& instance();
    // Forgets the shared bridge; the handlers it gave the host do nothing from then on. An
    // application that tears down its runtime context calls this first, so that a later
    // instance() asks the new context's host; tests call it between cases.
    static void destroyInstance();

    // The stage that relayed virtual keys are dispatched on. Not owned.
    void myStage(runtime::Stage& stage);

    void initAd();
    void setAdPos(int position);  // one of LT, CT, RT, LB, CB, RB
    void showHalfAd();
    void exitAds();
    void showKeyBord();
    void hidKeyBord();
    void submitScore(int score);
    void highScore();
    void moreGame();

  private:
    explicit MyInterface(runtime::HostServices& host) : host(host) {}

    void status(const std::string& type);
    void interfaceKeyDown(int keyCode);
    void interfaceKeyUp(int keyCode);
    void relayKey(const char* type, int keyCode);

    static inline std::shared_ptr<MyInterface> _instance;

    std::weak_ptr<runtime::Stage> _myStage;
    runtime::HostServices& host;  // all five services come from the one host object
};

}  // namespace rolvanes::game

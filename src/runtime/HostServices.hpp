// The services of the host the game runs in: adverts, the on-screen virtual keyboard, the
// leaderboard, the more-games page, web links, lifecycle notifications and quitting. The game's
// host bridge talks only to this interface; the desktop and headless hosts implement it.
//
// Any call may throw (HostServiceUnavailable or another std::exception) when the host lacks the
// service; callers guard their calls and carry on without it. Calls arrive on the runtime's one
// thread, and the host must call the registered handlers on that thread too (between frames).
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace runtime {

class HostServiceUnavailable : public std::runtime_error {
  public:
    explicit HostServiceUnavailable(const std::string& service)
        : std::runtime_error("host service unavailable: " + service) {}
};

class HostServices {
  public:
    // Banner positions, the host's own codes.
    static constexpr int AD_LEFT_TOP = 1;
    static constexpr int AD_CENTER_TOP = 2;
    static constexpr int AD_RIGHT_TOP = 3;
    static constexpr int AD_LEFT_BOTTOM = 4;
    static constexpr int AD_CENTER_BOTTOM = 5;
    static constexpr int AD_RIGHT_BOTTOM = 6;

    // Lifecycle notification types handed to the lifecycle handler.
    static constexpr const char* LIFECYCLE_PAUSE = "pause";
    static constexpr const char* LIFECYCLE_RESUME = "resume";
    static constexpr const char* LIFECYCLE_DESTROY = "destroy";

    using KeyHandler = std::function<void(int keyCode)>;
    using LifecycleHandler = std::function<void(const std::string& type)>;

    virtual ~HostServices() = default;

    // Advertising.
    virtual void initAd() = 0;
    virtual void setAdPos(int position) = 0;  // one of the AD_ codes
    virtual void showHalfAd() = 0;
    virtual void exitAds() = 0;  // the host's exit advert (or exit confirmation)

    // The on-screen virtual keyboard; its keys are reported through the handlers with the key
    // codes of runtime/Keyboard.hpp. Setting a handler replaces the one before; an empty one
    // removes it.
    virtual void showKeyboard() = 0;
    virtual void hideKeyboard() = 0;
    virtual void setKeyHandlers(KeyHandler keyDown, KeyHandler keyUp) = 0;

    // The leaderboard.
    virtual void submitScore(int score) = 0;
    virtual void showLeaderboard() = 0;

    virtual void showMoreGames() = 0;
    // Opens a web page outside the game (never through a shell), in a new window if asked.
    virtual void openURL(const std::string& url, bool newWindow) = 0;

    // Lifecycle notifications: LIFECYCLE_PAUSE, _RESUME, _DESTROY (or others, to be ignored).
    virtual void setLifecycleHandler(LifecycleHandler handler) = 0;

    // Leaves the application after the current frame.
    virtual void exitApplication() = 0;
};

}  // namespace runtime

// The host services of a host that has none: every call throws HostServiceUnavailable naming the
// service, so the game's guarded calls take their "without the host" path, exactly as they would
// on a device whose host lacks them.
#pragma once

#include "runtime/HostServices.hpp"

namespace rolvanes::host {

class MissingHostServices : public runtime::HostServices {
  public:
    void initAd() override;
    void setAdPos(int position) override;
    void showHalfAd() override;
    void exitAds() override;
    void showKeyboard() override;
    void hideKeyboard() override;
    void setKeyHandlers(KeyHandler keyDown, KeyHandler keyUp) override;
    void submitScore(int score) override;
    void showLeaderboard() override;
    void showMoreGames() override;
    void openURL(const std::string& url, bool newWindow) override;
    void setLifecycleHandler(LifecycleHandler handler) override;
    void exitApplication() override;
};

}  // namespace rolvanes::host

// The host services of the desktop edition, as the game's host bridge sees them, and the state
// the window shows for them.
//
//   adverts             none: initAd, setAdPos and showHalfAd succeed and show nothing
//   exit advert         a "Quit?" confirmation; Yes leaves, No (or Escape) goes back to the game
//   virtual keyboard    the on-screen control pad, shown while the game wants it and the machine
//                       has a touch screen (or the player asked with --touch-controls); its
//                       presses go to the bridge's key handlers
//   leaderboard         the local high-score table (Leaderboard), shown by the window on request
//                       and after every score submitted, with that score marked
//   more games, links   the browser, for http and https addresses only (UrlOpener)
//   lifecycle           the window's minimise, restore and close, passed to the bridge's handler
//
// Everything here is plain state on the runtime's thread; the window reads it to draw and to route
// input, and calls the notify/answer operations between frames.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "host/Leaderboard.hpp"
#include "host/Settings.hpp"
#include "host/UrlOpener.hpp"
#include "runtime/HostServices.hpp"

namespace rolvanes::host {

class DesktopServices : public runtime::HostServices {
  public:
    struct Settings {
        std::string leaderboardPath = Leaderboard::defaultPath();
        std::string moreGamesUrl = "https://portal.example.org/";
        // Show the control pad even without a touch screen.
        bool touchControls = false;
        // Opens a web address: "" when started, else why not. Default: the desktop's opener,
        // whose later failures come in through pollOpeners().
        std::function<std::string(const std::string& url)> openUrl;
    };

    explicit DesktopServices(Settings settings);

    // HostServices.
    void initAd() override {}
    void setAdPos(int) override {}
    void showHalfAd() override {}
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

    // The window's side.
    bool quitAsked() const { return quitAsked_; }
    void answerQuit(bool quit);
    bool leaderboardShown() const { return leaderboardShown_; }
    void closeLeaderboard() { leaderboardShown_ = false; }
    const Leaderboard& leaderboard() const { return leaderboard_; }
    // The place of the score submitted last, while its table is up; -1 for none.
    int markedPlace() const { return leaderboardShown_ ? markedPlace_ : -1; }

    // Whether a touch screen is there (the window learns it from SDL, and when a finger lands).
    void setTouchScreen(bool present) { touchScreen_ = present; }
    bool controlPadShown() const {
        return keyboardWanted_ &&
               (padMode_ == PadMode::On || (padMode_ == PadMode::Automatic && touchScreen_));
    }
    // The player's choice of pad (on, off, or on a touch screen only); --touch-controls is On.
    void setPadMode(PadMode mode) { padMode_ = mode; }
    PadMode padMode() const { return padMode_; }
    // A control pad key went down or up: relayed to the bridge's key handlers.
    void padKey(bool down, int keyCode);

    // Lifecycle notifications from the window ("pause", "resume", "destroy").
    void notifyLifecycle(const std::string& type);

    bool exitRequested() const { return exitRequested_; }

    // Openers that failed after they were started (see UrlOpener): each is logged and said to
    // the player. The window calls this between frames; it never blocks.
    void pollOpeners();
    // A short message for the player over the game ("Could not open the web browser"), for
    // kNoticeSeconds after what it tells of; "" when there is none.
    static constexpr double kNoticeSeconds = 2.0;
    std::string notice() const;
    // What the high-score table says of the score it marks, when that one could not be saved
    // ("Could not save the score: disk full"); "" otherwise.
    std::string scoreNotSaved() const { return leaderboardShown_ ? scoreNotSaved_ : ""; }

  private:
    void browserFailed(const std::string& why);

    Settings settings_;
    std::unique_ptr<UrlOpener> opener_;
    std::string notice_;
    std::chrono::steady_clock::time_point noticeUntil_{};
    std::string scoreNotSaved_;
    Leaderboard leaderboard_;
    KeyHandler keyDown_, keyUp_;
    LifecycleHandler lifecycle_;
    bool quitAsked_ = false;
    bool leaderboardShown_ = false;
    int markedPlace_ = -1;
    bool keyboardWanted_ = false;
    bool touchScreen_ = false;
    PadMode padMode_ = PadMode::Automatic;
    bool exitRequested_ = false;
};

}  // namespace rolvanes::host

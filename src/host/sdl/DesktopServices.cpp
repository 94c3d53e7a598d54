#include "host/sdl/DesktopServices.hpp"

#include <stdexcept>

#include "host/UrlOpener.hpp"
#include "runtime/Trace.hpp"

namespace rolvanes::host {

DesktopServices::DesktopServices(Settings settings)
    : settings_(std::move(settings)),
      leaderboard_(settings_.leaderboardPath),
      touchControls_(settings_.touchControls) {
    if (!settings_.openUrl)
        settings_.openUrl = [](const std::string& url) { return openWebUrl(url); };
}

void DesktopServices::exitAds() {
    quitAsked_ = true;
}

void DesktopServices::answerQuit(bool quit) {
    quitAsked_ = false;
    if (quit) exitRequested_ = true;
}

void DesktopServices::showKeyboard() {
    keyboardWanted_ = true;
}

void DesktopServices::hideKeyboard() {
    keyboardWanted_ = false;
}

void DesktopServices::setKeyHandlers(KeyHandler keyDown, KeyHandler keyUp) {
    keyDown_ = std::move(keyDown);
    keyUp_ = std::move(keyUp);
}

void DesktopServices::padKey(bool down, int keyCode) {
    const KeyHandler& handler = down ? keyDown_ : keyUp_;
    if (handler) handler(keyCode);
}

void DesktopServices::submitScore(int score) {
    std::string error;
    markedPlace_ = leaderboard_.submit(score, Leaderboard::today(), &error);
    // The score stays in the table for this session; only the file could not follow.
    if (!error.empty()) runtime::trace("leaderboard: " + error);
    // The player sees where the score landed (or that it did not make the table).
    leaderboardShown_ = true;
}

void DesktopServices::showLeaderboard() {
    // The game's submit buttons ask for the table right after committing the score; the table
    // that is up already shows it, mark and all.
    if (leaderboardShown_) return;
    markedPlace_ = -1;
    leaderboardShown_ = true;
}

void DesktopServices::showMoreGames() {
    openURL(settings_.moreGamesUrl, true);
}

// A desktop browser decides for itself between a window and a tab, so newWindow changes nothing.
void DesktopServices::openURL(const std::string& url, bool) {
    // Checked here as well as in the opener: whatever opener is installed, the game can reach
    // nothing but web pages.
    if (!isWebUrl(url)) throw std::runtime_error("not a web address: " + url);
    std::string why = settings_.openUrl(url);
    if (!why.empty()) throw std::runtime_error("open " + url + ": " + why);
}

void DesktopServices::setLifecycleHandler(LifecycleHandler handler) {
    lifecycle_ = std::move(handler);
}

void DesktopServices::notifyLifecycle(const std::string& type) {
    if (lifecycle_) lifecycle_(type);
}

void DesktopServices::exitApplication() {
    exitRequested_ = true;
}

}  // namespace rolvanes::host

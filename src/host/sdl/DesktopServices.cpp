#include "host/sdl/DesktopServices.hpp"

#include <stdexcept>

#include "host/UrlOpener.hpp"
#include "runtime/Trace.hpp"

namespace rolvanes::host {

DesktopServices::DesktopServices(Settings settings)
    : settings_(std::move(settings)),
      leaderboard_(settings_.leaderboardPath),
      padMode_(settings_.touchControls ? PadMode::On : PadMode::Automatic) {
    if (!settings_.openUrl) {
        opener_ = std::make_unique<UrlOpener>();
        settings_.openUrl = [this](const std::string& url) { return opener_->open(url); };
    }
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
    // The score stays in the table for this session; only the file could not follow, and the
    // player must not believe it kept.
    if (!error.empty()) runtime::trace("leaderboard: " + error);
    scoreNotSaved_ = leaderboard_.saveProblem();
    // The player sees where the score landed (or that it did not make the table).
    leaderboardShown_ = true;
}

void DesktopServices::showLeaderboard() {
    // The game's submit buttons ask for the table right after committing the score; the table
    // that is up already shows it, mark and all.
    if (leaderboardShown_) return;
    markedPlace_ = -1;
    scoreNotSaved_.clear();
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
    if (why.empty()) return;
    browserFailed(why);
    throw std::runtime_error("open " + url + ": " + why);
}

void DesktopServices::pollOpeners() {
    if (!opener_) return;
    for (const std::string& why : opener_->failures()) browserFailed(why);
}

void DesktopServices::browserFailed(const std::string& why) {
    runtime::trace("open: " + why);
    notice_ = "Could not open the web browser";
    noticeUntil_ = std::chrono::steady_clock::now() +
                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                       std::chrono::duration<double>(kNoticeSeconds));
}

std::string DesktopServices::notice() const {
    return std::chrono::steady_clock::now() < noticeUntil_ ? notice_ : std::string();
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

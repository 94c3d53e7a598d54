/*
 * Refuses each host service call by throwing through one shared helper. No call keeps state or
 * reads its arguments, so the order of calls makes no difference.
 */
#include "host/headless/MissingHostServices.hpp"

namespace rolvanes::host {

namespace {
// Calls of one feature pass the same name, so the four advert calls all report "advertising".
[[noreturn]] void missing(const char* service) {
    throw runtime::HostServiceUnavailable(service);
}
}  // namespace

void MissingHostServices::initAd() {
    missing("advertising");
}
void MissingHostServices::setAdPos(int) {
    missing("advertising");
}
void MissingHostServices::showHalfAd() {
    missing("advertising");
}
void MissingHostServices::exitAds() {
    missing("advertising");
}
void MissingHostServices::showKeyboard() {
    missing("virtual keyboard");
}
void MissingHostServices::hideKeyboard() {
    missing("virtual keyboard");
}
// Both handlers are dropped unstored, so neither can be called later.
void MissingHostServices::setKeyHandlers(KeyHandler, KeyHandler) {
    missing("virtual keyboard");
}
void MissingHostServices::submitScore(int) {
    missing("leaderboard");
}
void MissingHostServices::showLeaderboard() {
    missing("leaderboard");
}
void MissingHostServices::showMoreGames() {
    missing("more games");
}
void MissingHostServices::openURL(const std::string&, bool) {
    missing("web links");
}
void MissingHostServices::setLifecycleHandler(LifecycleHandler) {
    missing("lifecycle");
}
// Throws like the others, so the process does not end here.
void MissingHostServices::exitApplication() {
    missing("exit");
}

}  // namespace rolvanes::host

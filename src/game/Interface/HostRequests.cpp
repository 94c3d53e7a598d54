#include "game/Interface/HostRequests.hpp"

#include <exception>

#include "game/MyInterface.hpp"
#include "runtime/Trace.hpp"

namespace rolvanes::game::HostRequests {

void levelSummaryShown() {
    try {
        MyInterface::instance().hidKeyBord();
        MyInterface::instance().showHalfAd();
    } catch (const std::exception&) {
        runtime::trace("hidekey show had");
    }
}

void showLeaderboard() {
    try {
        MyInterface::instance().highScore();
    } catch (const std::exception&) {
        runtime::trace("high");
    }
}

void submitScore(int score) {
    try {
        MyInterface::instance().submitScore(score);
        MyInterface::instance().highScore();
    } catch (const std::exception&) {
        runtime::trace("submit");
    }
}

}  // namespace rolvanes::game::HostRequests

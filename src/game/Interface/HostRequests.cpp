/*
 * Each function wraps its MyInterface calls in one try block, so the first std::exception skips
 * the calls after it; a thrown object of another type still reaches the caller.
 */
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

bool submitScore(int score) {
    bool committed = false;
    try {
        MyInterface::instance().submitScore(score);
        // Set between the two calls, so a leaderboard that fails to open does not turn a committed
        // score into false.
        committed = true;
        MyInterface::instance().highScore();
    } catch (const std::exception&) {
        runtime::trace("submit");
    }
    return committed;
}

}  // namespace rolvanes::game::HostRequests

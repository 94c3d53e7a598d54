// What the screens ask of the host, each call guarded: a host that lacks the service writes one
// short debug line and the screen goes on without it.
#pragma once

namespace rolvanes::game::HostRequests {

// The level summary came up: hide the virtual keyboard, then show a half-screen advert. On a
// failure the advert is not asked for and "hidekey show had" is written.
void levelSummaryShown();

// The high-score button: show the leaderboard ("high" on a failure).
void showLeaderboard();

// A submit button: commit `score` to the leaderboard, then show it ("submit" on a failure, and
// after a failed commit the leaderboard is not asked for). True when the score was committed.
bool submitScore(int score);

}  // namespace rolvanes::game::HostRequests

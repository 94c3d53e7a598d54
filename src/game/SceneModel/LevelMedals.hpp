// The medals of each level, by the seconds a pass used on the level's clock.
//
// The thresholds come from the proof replays' times (tests/levels: the seconds on the clock when
// each crossed its level's end). Gold is a little under the proof time: a tenth under, rounded,
// at least a second. Silver is half as long again as the proof, bronze two and a half times it
// (never past the clock's 120 seconds), both rounded half up. So the proof replays themselves
// earn silver, and a pass slower than bronze earns none.
#pragma once

namespace rolvanes::game {

enum class Medal { None, Bronze, Silver, Gold };

struct MedalTimes {
    int proof;  // the proof replay's seconds, which the others are set from
    int gold, silver, bronze;
};

// The thresholds of `level` (0–11); a level outside that has none (all 0).
MedalTimes medalTimes(int level);
// The medal of a pass of `level` that used `seconds`: at most gold's seconds earns gold, and so on.
Medal medalFor(int level, int seconds);
// The medal by a level's own thresholds (a level from a file brings its own).
Medal medalFor(const MedalTimes& times, int seconds);

}  // namespace rolvanes::game

/*
 * Grades a pass by its seconds, with one comparison serving both the built-in table and levels
 * that bring their own thresholds.
 */
#include "game/SceneModel/LevelMedals.hpp"

namespace rolvanes::game {

namespace {

constexpr MedalTimes kTimes[12] = {
    {12, 11, 18, 30},  {13, 12, 20, 33},  {13, 12, 20, 33}, {12, 11, 18, 30},
    {21, 19, 32, 53},  {24, 22, 36, 60},  {16, 14, 24, 40}, {13, 12, 20, 33},
    {43, 39, 65, 108}, {40, 36, 60, 100}, {18, 16, 27, 45}, {52, 47, 78, 120},
};

}  // namespace

MedalTimes medalTimes(int level) {
    if (level < 0 || level >= 12) return {0, 0, 0, 0};
    return kTimes[level];
}

Medal medalFor(int level, int seconds) {
    return medalFor(medalTimes(level), seconds);
}

Medal medalFor(const MedalTimes& t, int seconds) {
    // Without this, all-zero thresholds would give gold at 0 seconds, and a negative time would
    // too.
    if (t.bronze == 0 || seconds < 0) return Medal::None;
    // Best medal first, limits inclusive: on level 0, 11 seconds earns gold, 12 silver and 31
    // none.
    if (seconds <= t.gold) return Medal::Gold;
    if (seconds <= t.silver) return Medal::Silver;
    if (seconds <= t.bronze) return Medal::Bronze;
    return Medal::None;
}

}  // namespace rolvanes::game

// The clock text of the status bar and of the level summary.
#pragma once

#include <string>

namespace rolvanes::game {

// Writes whole seconds as "0" + minutes + ":" + two-digit seconds: 120 -> "02:00", 9 -> "00:09".
// The minutes always get the leading "0", also from ten minutes on (754 -> "012:34"), because the
// summary's elapsed time can run past ten minutes when several lives are spent on one level.
// Negative seconds are written as 0: neither clock can go below it, and "0-1:-5" helps nobody.
std::string TimeText(int seconds);

}  // namespace rolvanes::game

/*
 * Splits the seconds at 60 and zero-pads a remainder below 10: 65 gives 1 and 5, hence "01:05".
 */
#include "game/Interface/TimeText.hpp"

namespace rolvanes::game {

std::string TimeText(int seconds) {
    const int t = seconds < 0 ? 0 : seconds;
    const int m = t / 60;
    const int s = t % 60;
    std::string text = "0" + std::to_string(m) + ":";
    if (s < 10) text += "0";
    text += std::to_string(s);
    return text;
}

}  // namespace rolvanes::game

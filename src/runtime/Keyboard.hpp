// Key codes of key events. The letters and digits use their upper-case ASCII codes.
#pragma once

namespace runtime::Keyboard {

inline constexpr int BACKSPACE = 8;
inline constexpr int PAUSE = 19;  // the Pause (Break) key
inline constexpr int TAB = 9;
inline constexpr int ENTER = 13;
inline constexpr int SHIFT = 16;
inline constexpr int CONTROL = 17;
inline constexpr int ESCAPE = 27;
inline constexpr int SPACE = 32;
inline constexpr int LEFT = 37;
inline constexpr int UP = 38;
inline constexpr int RIGHT = 39;
inline constexpr int DOWN = 40;
// The host's Back and Menu keys. The desktop's Escape is its Back key, so the two share a code;
// the Menu key has the code desktop keyboards give it. The default action of a Back key-down
// (leaving the application) can be prevented by a listener (see Stage::defaultKeyAction).
inline constexpr int BACK = ESCAPE;
inline constexpr int MENU = 93;

}  // namespace runtime::Keyboard

// What a level author sees when a save of a watched level file does not load: a panel over the
// top of the picture with the first errors, each with its place in the file, while the last
// version that loaded goes on running beneath it.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace runtime {
class Sprite;
}

namespace rolvanes::app {

inline constexpr std::size_t levelErrorLinesShown = 8;

// The panel (640 wide, at the stage's top left) for `errors`; not yet on any display.
std::shared_ptr<runtime::Sprite> levelErrorPanel(const std::vector<std::string>& errors);

// Its text: a heading, at most levelErrorLinesShown errors (each cut to fit the stage), and how
// many more there are.
std::string levelErrorText(const std::vector<std::string>& errors);

}  // namespace rolvanes::app

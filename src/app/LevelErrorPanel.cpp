/*
 * Formats the errors of a failed level load as short lines and lays them on a partly transparent
 * box whose height follows the text.
 */
#include "app/LevelErrorPanel.hpp"

#include "runtime/Graphics.hpp"
#include "runtime/Sprite.hpp"
#include "runtime/TextField.hpp"

namespace rolvanes::app {

namespace {

// About what the stage's width holds at the panel's text size.
constexpr std::size_t maxLineBytes = 96;
constexpr double textSize = 11;

}  // namespace

std::string levelErrorText(const std::vector<std::string>& errors) {
    std::string text = "The level file does not load; the last good version goes on:";
    for (std::size_t i = 0; i < errors.size() && i < levelErrorLinesShown; ++i) {
        std::string line = errors[i];
        if (line.size() > maxLineBytes) {
            // Cut on a character's first byte, so that no UTF-8 sequence is left half.
            std::size_t cut = maxLineBytes - 3;
            while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
            // A 120-byte ASCII line keeps 93 bytes and ends at 96 with the dots. If byte 93
            // continues a character begun at byte 92, the cut moves back to 92.
            line = line.substr(0, cut) + "...";
        }
        text += "\n" + line;
    }
    // With 11 errors, eight are listed and the last line counts 3 more; with exactly eight there
    // is no such line.
    if (errors.size() > levelErrorLinesShown)
        text += "\n... and " + std::to_string(errors.size() - levelErrorLinesShown) + " more";
    return text;
}

std::shared_ptr<runtime::Sprite> levelErrorPanel(const std::vector<std::string>& errors) {
    auto panel = std::make_shared<runtime::Sprite>();
    panel->name = "levelErrors";
    auto field = std::make_shared<runtime::TextField>();
    field->text = levelErrorText(errors);
    field->format.size = textSize;
    field->format.colour = 0xFFE08A;
    // The stage's 640 less a margin of 6 on each side.
    field->boxWidth = 628;
    field->autoSize = true;
    field->x = 6;
    field->y = 46;  // below the status bar
    // Measured once text, size and width are set, since the height depends on them. The extra 8
    // leaves 4 above the field (42 to 46) and 4 below.
    const double height = field->textHeight() + 2 * runtime::TextField::GUTTER + 8;
    runtime::Graphics& g = panel->graphics();
    g.beginFill(0x201010, 0.85);
    g.drawRect(0, 42, 640, height);
    g.endFill();
    panel->addChild(field);
    return panel;
}

}  // namespace rolvanes::app

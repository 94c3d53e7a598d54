// A box of text. The box (boxWidth × boxHeight, top left at the local origin) is the field's
// size and bounds; the text is laid out inside it, one line per '\n', aligned left, centred or
// right within the box width. Text is UTF-8.
//
// How wide text is depends on the font, which only the renderer knows: it installs a
// TextMeasurer in the context. Without one an estimate is used, good enough for layout and
// bounds in headless runs.
#pragma once

#include <string>
#include <string_view>

#include "runtime/DisplayObject.hpp"

namespace runtime {

enum class TextAlign { Left, Center, Right };

struct TextFormat {
    std::string font = "DejaVu Sans";
    double size = 12;  // in display units (the em height)
    int colour = 0x000000;
    bool bold = false;
    TextAlign align = TextAlign::Left;
    bool operator==(const TextFormat&) const = default;
};

struct TextMetrics {
    double width = 0;   // of the widest line
    double height = 0;  // of all lines, line spacing included
};

class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    virtual TextMetrics measure(std::string_view text, const TextFormat& format) const = 0;
};

// The headless estimate: 0.55 em per character (0.6 bold), 1.25 em per line.
class EstimatingTextMeasurer : public TextMeasurer {
  public:
    TextMetrics measure(std::string_view text, const TextFormat& format) const override;
};

// What a clip frame places: the text field a symbol was drawn with.
struct TextFieldDef {
    std::string text{};
    TextFormat format{};
    double boxWidth = 100;
    double boxHeight = 20;
    bool autoSize = false;
};

class TextField : public InteractiveObject {
  public:
    // Gap between the box and the text on every side, in display units.
    static constexpr double GUTTER = 2;

    TextField() = default;
    explicit TextField(const TextFieldDef& def);

    std::string text{};
    TextFormat format{};
    double boxWidth = 100;
    double boxHeight = 20;
    // When set, the box follows the text: its width and height become the text's size plus the
    // gutters, growing from the left, the centre or the right edge according to the alignment.
    bool autoSize = false;
    bool selectable = false;

    // The laid-out text's size, gutters excluded.
    double textWidth() const;
    double textHeight() const;

    // The box in local units (autoSize applied), for renderers and bounds.
    Rectangle box() const;

    // Reading width and height measures the box in the parent's space, as for any object (so
    // scale and rotation count); setting them sets the box, not the scale.
    void setWidth(double w) override;
    void setHeight(double h) override;
    bool hitsOwnGeometry(Point local) const override;

  protected:
    Rectangle ownBounds(bool withStrokes) const override;
};

}  // namespace runtime

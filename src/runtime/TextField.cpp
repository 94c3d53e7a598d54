/*
 * Measures text and derives from it the box that serves as the field's hit area and bounds.
 * Measuring uses the current context's measurer, or a shared estimate when no context is current.
 * Nothing is cached, so a change of text, format or measurer shows at the next call.
 */
#include "runtime/TextField.hpp"

#include <algorithm>

#include "runtime/Context.hpp"

namespace runtime {
namespace {

// Counts code points, not bytes, so "×7" is two characters wide.
std::size_t codePoints(std::string_view s) {
    // UTF-8 continuation bytes have 10 as their top bits, so only the first byte of each character
    // counts.
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

const TextMeasurer& measurer() {
    static const EstimatingTextMeasurer fallback;
    Context* ctx = Context::currentOrNull();
    return ctx ? ctx->textMeasurer() : fallback;
}

}  // namespace

TextMetrics EstimatingTextMeasurer::measure(std::string_view text, const TextFormat& format) const {
    const double perChar = (format.bold ? 0.6 : 0.55) * format.size;
    std::size_t widest = 0, lines = 1;
    std::size_t start = 0;
    // Runs once even for empty text, which is therefore one line high. At size 20, not bold,
    // "ab\nabc" measures 3 × 11 = 33 wide and 2 × 25 = 50 high.
    for (;;) {
        const std::size_t end = text.find('\n', start);
        widest = std::max(widest, codePoints(text.substr(start, end - start)));
        if (end == std::string_view::npos) break;
        ++lines;
        start = end + 1;
    }
    return {widest * perChar, lines * 1.25 * format.size};
}

TextField::TextField(const TextFieldDef& def)
    : text(def.text),
      format(def.format),
      boxWidth(def.boxWidth),
      boxHeight(def.boxHeight),
      autoSize(def.autoSize) {}

double TextField::textWidth() const {
    return measurer().measure(text, format).width;
}

double TextField::textHeight() const {
    return measurer().measure(text, format).height;
}

Rectangle TextField::box() const {
    if (!autoSize) return {0, 0, boxWidth, boxHeight};
    const TextMetrics m = measurer().measure(text, format);
    const double w = m.width + 2 * GUTTER, h = m.height + 2 * GUTTER;
    double left = 0;
    // With boxWidth 100 and w 60, left is 20 when centred and 40 when right-aligned. Text wider
    // than boxWidth makes left negative.
    if (format.align == TextAlign::Center) left = (boxWidth - w) / 2;
    if (format.align == TextAlign::Right) left = boxWidth - w;
    return {left, 0, w, h};
}

void TextField::setWidth(double w) {
    // With autoSize on, this width only shifts a centred or right-aligned box.
    boxWidth = std::max(0.0, w);
}

void TextField::setHeight(double h) {
    boxHeight = std::max(0.0, h);
}

bool TextField::hitsOwnGeometry(Point local) const {
    return box().containsPoint(local);
}

Rectangle TextField::ownBounds(bool) const {
    return box();
}

}  // namespace runtime

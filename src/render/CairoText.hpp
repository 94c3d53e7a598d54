// Text with cairo: font faces made once, metrics that match what the renderer draws.
//
// Metric hinting is off everywhere, so a string's width is the same at every scale and the width
// the measurer reports for layout is the width drawn in a window of any size. Line spacing is the
// font's own (ascent + descent + gap); the first baseline sits one ascent below the text's top.
#pragma once

#include <cairo.h>

#include <string>
#include <string_view>
#include <vector>

#include "runtime/TextField.hpp"

namespace rolvanes::render {

// Copies `in` into `out` (reusing its storage), with every byte that does not belong to a valid
// UTF-8 sequence replaced by '?'. cairo puts a context into a permanent error state when handed
// invalid UTF-8, after which it would draw and measure nothing.
void copyValidUtf8(std::string& out, std::string_view in);

class FontFaces {
  public:
    FontFaces();
    ~FontFaces();
    FontFaces(const FontFaces&) = delete;
    FontFaces& operator=(const FontFaces&) = delete;

    // Selects the face and size of `format` on `cr`; the face is made on first use only.
    void select(cairo_t* cr, const runtime::TextFormat& format);
    cairo_font_options_t* options() const { return options_; }

  private:
    struct Face {
        std::string family;
        bool bold;
        cairo_font_face_t* face;
    };
    std::vector<Face> faces_;
    cairo_font_options_t* options_;
};

// The measurer the renderer installs in the runtime, so text bounds are those of drawn text.
class CairoTextMeasurer : public runtime::TextMeasurer {
  public:
    CairoTextMeasurer();
    ~CairoTextMeasurer() override;

    runtime::TextMetrics measure(std::string_view text,
                                 const runtime::TextFormat& format) const override;

    // Distance between baselines, and from a line's top to its baseline, for a format.
    double lineHeight(const runtime::TextFormat& format) const;
    double ascent(const runtime::TextFormat& format) const;
    // Advance width of one line (no '\n' in it).
    double lineWidth(std::string_view line, const runtime::TextFormat& format) const;

  private:
    // Measuring needs a context but no pixels; cairo keeps the scratch state between calls.
    mutable FontFaces faces_;
    cairo_surface_t* scratch_;
    cairo_t* cr_;
    mutable std::string line_;  // NUL-terminated copy for cairo, storage kept between calls
};

// Paints a text field's lines in its box (clipped to it) in the context's current user space, as
// the renderer shows text; `lineCopy` is scratch storage kept by the caller between calls.
void paintTextField(cairo_t* cr, const runtime::TextField& field, double alpha, FontFaces& faces,
                    const CairoTextMeasurer& measurer, std::string& lineCopy);

}  // namespace rolvanes::render

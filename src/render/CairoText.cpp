/*
 * Measures and paints text through cairo by the same steps: choose a face and size, replace bytes
 * cairo would reject, then hand over one line at a time. The measurer does this on a private
 * context, and paintTextField does it on the caller's, taking its line height, ascent and widths
 * from the measurer so that drawn text matches layout. Both split at '\n' themselves. The
 * measurer's const methods share one context and one line buffer, so an instance must not be used
 * from two threads at once.
 */
#include "render/CairoText.hpp"

#include <algorithm>

namespace rolvanes::render {

void copyValidUtf8(std::string& out, std::string_view in) {
    out.clear();
    // The bounds test makes a sequence cut off at the end of the input fail instead of reading
    // past it.
    auto cont = [&](std::size_t i) {
        return i < in.size() && (static_cast<unsigned char>(in[i]) & 0xC0) == 0x80;
    };
    for (std::size_t i = 0; i < in.size();) {
        unsigned char c = static_cast<unsigned char>(in[i]);
        std::size_t n = c < 0x80           ? 1
                        : (c >> 5) == 0x6  ? 2
                        : (c >> 4) == 0xE  ? 3
                        : (c >> 3) == 0x1E ? 4
                                           : 0;
        // A NUL byte is replaced too, because callers pass the result on as a C string and the
        // rest of the line would be lost.
        bool ok = n > 0 && c != 0;
        for (std::size_t k = 1; ok && k < n; ++k) ok = cont(i + k);
        if (ok && n > 1) {
            // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8 either.
            unsigned cp = c & (0x7F >> n);
            // The mask left only the lead byte's payload (0x1F, 0x0F or 0x07 for lengths 2, 3 and
            // 4), and each continuation byte adds six bits. C3 A9 gives 3, then 3 << 6 | 0x29 =
            // 0xE9. C0 80 gives 0, below the minimum of 0x80 for two bytes, so it is refused.
            for (std::size_t k = 1; k < n; ++k)
                cp = (cp << 6) | (static_cast<unsigned char>(in[i + k]) & 0x3F);
            static constexpr unsigned kMin[] = {0, 0, 0x80, 0x800, 0x10000};
            ok = cp >= kMin[n] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        }
        if (ok) {
            out.append(in.substr(i, n));
            i += n;
        } else {
            out.push_back('?');
            ++i;
        }
    }
}

FontFaces::FontFaces() : options_(cairo_font_options_create()) {
    cairo_font_options_set_hint_metrics(options_, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options_, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options_, CAIRO_ANTIALIAS_GRAY);
}

// Drops the cache's own references; a context that still has one of these faces selected holds its
// own.
FontFaces::~FontFaces() {
    for (Face& f : faces_) cairo_font_face_destroy(f.face);
    cairo_font_options_destroy(options_);
}

void FontFaces::select(cairo_t* cr, const runtime::TextFormat& format) {
    std::string_view family = format.font.empty() ? std::string_view("DejaVu Sans") : format.font;
    cairo_font_face_t* face = nullptr;
    for (Face& f : faces_) {
        if (f.bold == format.bold && f.family == family) {
            face = f.face;
            break;
        }
    }
    if (!face) {
        // The entry needs its own NUL-terminated copy, since `family` may view the caller's
        // format.
        std::string name(family);
        face = cairo_toy_font_face_create(
            name.c_str(), CAIRO_FONT_SLANT_NORMAL,
            format.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        faces_.push_back({std::move(name), format.bold, face});
    }
    cairo_set_font_face(cr, face);
    // Zero and negative sizes are raised to 0.01, so the font matrix does not collapse or flip.
    cairo_set_font_size(cr, std::max(format.size, 0.01));
    cairo_set_font_options(cr, options_);
}

CairoTextMeasurer::CairoTextMeasurer()
    : scratch_(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1)), cr_(cairo_create(scratch_)) {
    line_.reserve(256);
}

CairoTextMeasurer::~CairoTextMeasurer() {
    cairo_destroy(cr_);
    cairo_surface_destroy(scratch_);
}

double CairoTextMeasurer::lineHeight(const runtime::TextFormat& format) const {
    faces_.select(cr_, format);
    cairo_font_extents_t fe;
    cairo_font_extents(cr_, &fe);
    return fe.height;
}

double CairoTextMeasurer::ascent(const runtime::TextFormat& format) const {
    faces_.select(cr_, format);
    cairo_font_extents_t fe;
    cairo_font_extents(cr_, &fe);
    return fe.ascent;
}

// Uses the advance, not the ink extents, so leading and trailing spaces count towards the width.
double CairoTextMeasurer::lineWidth(std::string_view line,
                                    const runtime::TextFormat& format) const {
    if (line.empty()) return 0;
    faces_.select(cr_, format);
    copyValidUtf8(line_, line);
    cairo_text_extents_t te;
    cairo_text_extents(cr_, line_.c_str(), &te);
    return te.x_advance;
}

// Width is that of the widest line, height the line count times the line height. A trailing '\n'
// opens one more, empty line: "a\n" is two lines high. Empty text passes through the loop once but
// gets height 0.
runtime::TextMetrics CairoTextMeasurer::measure(std::string_view text,
                                                const runtime::TextFormat& format) const {
    runtime::TextMetrics m;
    int lines = 0;
    for (std::size_t pos = 0;;) {
        std::size_t end = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, end == std::string_view::npos ? text.npos : end - pos);
        m.width = std::max(m.width, lineWidth(line, format));
        ++lines;
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    m.height = text.empty() ? 0 : lines * lineHeight(format);
    return m;
}

void paintTextField(cairo_t* cr, const runtime::TextField& field, double alpha, FontFaces& faces,
                    const CairoTextMeasurer& measurer, std::string& lineCopy) {
    if (field.text.empty()) return;
    const runtime::TextFormat& f = field.format;
    runtime::Rectangle box = field.box();
    if (box.isEmpty()) return;

    cairo_save(cr);
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    cairo_clip(cr);
    faces.select(cr, f);
    // A negative colour is drawn as black.
    const int colour = f.colour < 0 ? 0 : f.colour;
    cairo_set_source_rgba(cr, ((colour >> 16) & 0xff) / 255.0, ((colour >> 8) & 0xff) / 255.0,
                          (colour & 0xff) / 255.0, alpha);

    const double g = runtime::TextField::GUTTER;
    const double lineHeight = measurer.lineHeight(f);
    double baseline = box.y + g + measurer.ascent(f);
    std::string_view text = field.text;
    for (std::size_t pos = 0;;) {
        std::size_t end = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, end == std::string_view::npos ? text.npos : end - pos);
        if (!line.empty()) {
            double x = box.x + g;
            if (f.align != runtime::TextAlign::Left) {
                // This selects the font on the measurer's own context, so the selection made on
                // `cr` above stays in force.
                double w = measurer.lineWidth(line, f);
                x = f.align == runtime::TextAlign::Center ? box.x + (box.width - w) / 2
                                                          : box.x + box.width - g - w;
            }
            cairo_move_to(cr, x, baseline);
            copyValidUtf8(lineCopy, line);
            cairo_show_text(cr, lineCopy.c_str());
        }
        if (end == std::string_view::npos) break;
        pos = end + 1;
        baseline += lineHeight;
    }
    // Showing text leaves a current point behind, and cairo_restore does not bring back the path,
    // so it is cleared by hand.
    cairo_new_path(cr);
    cairo_restore(cr);
}

}  // namespace rolvanes::render

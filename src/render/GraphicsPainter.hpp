// Replays a runtime Drawing onto a cairo context.
//
// The painter keeps the cairo gradient patterns it has built, keyed by the gradient they came from,
// so a picture drawn every frame costs no pattern allocation after its first frame. Entries that go
// unused for a while are dropped (`endFrame`), so pictures that come and go do not pile up.
// Gradient fills go through a GradientFill where it can serve, cairo's own being slow for them.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "render/GradientFill.hpp"
#include "runtime/Graphics.hpp"

namespace rolvanes::render {

class GraphicsPainter {
  public:
    GraphicsPainter() = default;
    ~GraphicsPainter();
    GraphicsPainter(const GraphicsPainter&) = delete;
    GraphicsPainter& operator=(const GraphicsPainter&) = delete;

    // Paints in the context's current user space (the owning object's local units); `alpha`
    // multiplies every colour's own alpha. Leaves the context's state as it found it.
    void paint(cairo_t* cr, const runtime::Drawing& drawing, double alpha);

    // Forgets patterns not used during the last few frames.
    void endFrame();

    std::size_t cachedPatterns() const { return patterns_.size(); }

    // Gradient fills composited by our own loop where it can (on by default).
    GradientFill& gradientFill() { return gradientFill_; }
    const GradientFill& gradientFill() const { return gradientFill_; }

  private:
    struct LineState {
        bool on = false;
        double width = 0;
        double r = 0, g = 0, b = 0, a = 1;
    };
    struct Fill {
        enum class Kind { None, Solid, Gradient } kind = Kind::None;
        double r = 0, g = 0, b = 0, a = 1;
        const runtime::Gradient* gradient = nullptr;
    };
    struct CachedPattern {
        cairo_pattern_t* pattern = nullptr;
        runtime::Gradient source;  // what it was built from, to notice a reused address
        std::uint64_t lastUsed = 0;
        std::vector<std::uint32_t> colours;  // for GradientFill, at `coloursAlpha`
        double coloursAlpha = -1;
    };

    void paintRange(cairo_t* cr, const runtime::Drawing& d, std::size_t begin, std::size_t end,
                    const Fill& fill, runtime::Point& pen, LineState& line, double alpha);
    void strokeIfAny(cairo_t* cr, const LineState& line, double alpha);
    CachedPattern& cached(const runtime::Gradient& g);
    cairo_pattern_t* pattern(const runtime::Gradient& g) { return cached(g).pattern; }
    const std::vector<std::uint32_t>& colours(const runtime::Gradient& g, double alpha);

    std::unordered_map<const runtime::Gradient*, CachedPattern> patterns_;
    GradientFill gradientFill_;
    std::uint64_t frame_ = 0;
};

}  // namespace rolvanes::render

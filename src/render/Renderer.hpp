// The renderer: draws a display list into a Canvas with cairo.
//
// The 640 × 480 stage is mapped onto the canvas by a Viewport (stretched to fill it, or fitted with
// bars). Drawing recurses through the tree with one cairo save/restore per level; invisible
// objects, fully transparent ones and ones whose transform collapses them to nothing are skipped
// with their whole subtree. Alpha multiplies down the tree, each picture painted with the product
// (as the runtime's `alpha` promises), so no offscreen group is ever needed.
//
// Pictures wholly outside the visible part of the canvas are skipped (their children are still
// visited, each on its own bounds). Pictures that land on the same pixels frame after frame come
// from a RasterCache; those painted afresh (anything that turns, such as the tank) have their
// gradient fills composited by a GradientFill, cairo's own being slow for them. A stretched frame
// is cleared only if its first picture is not an opaque backdrop copied over all of it.
//
// The canvas, the cairo context, font faces, gradient patterns and cached pixels are kept between
// frames; after the first few frames of a scene, drawing it again allocates nothing of ours.
//
// Ownership: the renderer keeps no pointer into the display list between calls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "render/CairoText.hpp"
#include "render/Canvas.hpp"
#include "render/GraphicsPainter.hpp"
#include "render/RasterCache.hpp"
#include "render/Viewport.hpp"

namespace runtime {
class DisplayObject;
class Stage;
class TextField;
}  // namespace runtime

namespace rolvanes::render {

class Renderer {
  public:
    Renderer(int pixelWidth, int pixelHeight, ScaleMode mode = ScaleMode::Stretch);

    // Changes the canvas size (reallocating only on a real change) or the scale mode.
    void resize(int pixelWidth, int pixelHeight);
    void setScaleMode(ScaleMode mode);
    ScaleMode scaleMode() const { return mode_; }
    const Viewport& viewport() const { return viewport_; }

    // The stage's colour behind everything (0xRRGGBB), and the bars' colour in Fit mode.
    void setBackground(int colour) { background_ = colour; }
    void setBarColour(int colour) { bars_ = colour; }
    int background() const { return background_; }
    int barColour() const { return bars_; }

    // Draws a whole frame: bars, the stage background, and the stage's display list.
    void render(const runtime::Stage& stage);
    // Draws a frame of any tree: `root` is placed by its own transform as if it were a child of
    // the stage (use this for pictures that are not on a stage).
    void render(const runtime::DisplayObject& root);
    // Draws a tree over the picture already on the canvas (placed as render(root) places it),
    // clearing nothing: for what a host shows over the stage.
    void renderOver(const runtime::DisplayObject& root);

    Canvas& canvas() { return canvas_; }
    const Canvas& canvas() const { return canvas_; }
    // Straight-alpha 0xAARRGGBB at a canvas pixel.
    std::uint32_t pixel(int x, int y) const { return canvas_.pixel(x, y); }
    // The last frame as PNG, atomically. Empty string on success, else a one-line reason.
    std::string writePng(const std::string& path) const { return canvas_.writePng(path); }

    // The text measurer whose widths match this renderer's text; install it in the runtime
    // context so text bounds are those of what is drawn.
    // (Any CairoTextMeasurer measures the same; a host without a renderer can make its own.)
    std::shared_ptr<const CairoTextMeasurer> textMeasurer() const { return measurer_; }

    // Whether still pictures come from cached pixels (on by default; off paints every picture
    // every frame, for comparing the two). Turning it off frees the cached pixels.
    void setRasterCache(bool on);
    bool rasterCacheOn() const { return cacheOn_; }
    const RasterCache& rasterCache() const { return cache_; }
    // The painter's gradient fills (see GradientFill), to turn them off for comparison.
    GradientFill& gradientFill() { return painter_.gradientFill(); }
    const GradientFill& gradientFill() const { return painter_.gradientFill(); }
    // Gradients whose cairo pattern and colour table are kept (dropped a while after last use).
    std::size_t cachedGradients() const { return painter_.cachedPatterns(); }
    RasterCache& rasterCache() { return cache_; }

  private:
    void beginFrame();
    void endFrame();
    PixelBox stageBox() const;
    void drawChildrenOf(const runtime::DisplayObject& object, double alpha);
    void drawObject(const runtime::DisplayObject& object, double alpha);
    void drawText(const runtime::TextField& field, double alpha);
    void paintDrawing(const void* owner, const runtime::Drawing& drawing, double alpha);

    Canvas canvas_;
    ScaleMode mode_;
    Viewport viewport_;
    int background_ = 0xFFFFFF;
    int bars_ = 0x000000;
    GraphicsPainter painter_;
    std::shared_ptr<CairoTextMeasurer> measurer_;
    FontFaces faces_;
    std::string lineCopy_;  // NUL-terminated line for cairo, storage kept between frames
    RasterCache cache_;
    bool cacheOn_ = true;
    PixelBox visible_;  // the canvas pixels the stage covers this frame
    FrameClear clear_;  // the background this frame still owes
};

}  // namespace rolvanes::render

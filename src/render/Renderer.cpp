#include "render/Renderer.hpp"

#include <cmath>
#include <cstdio>

#include "render/Composition.hpp"
#include "runtime/DisplayObjectContainer.hpp"
#include "runtime/Stage.hpp"
#include "runtime/TextField.hpp"

namespace rolvanes::render {

namespace {

void setColour(cairo_t* cr, int colour, double alpha) {
    cairo_set_source_rgba(cr, ((colour >> 16) & 0xff) / 255.0, ((colour >> 8) & 0xff) / 255.0,
                          (colour & 0xff) / 255.0, alpha);
}

// cairo refuses a singular or non-finite matrix by putting the whole context into an error
// state for good; such an object draws nothing anyway (a zero scale), so it is skipped instead.
bool drawable(const runtime::Matrix& m) {
    double det = m.a * m.d - m.b * m.c;
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty) && std::abs(det) > 1e-12;
}

}  // namespace

Renderer::Renderer(int pixelWidth, int pixelHeight, ScaleMode mode)
    : canvas_(pixelWidth, pixelHeight),
      mode_(mode),
      viewport_(Viewport::of(pixelWidth, pixelHeight, mode)),
      measurer_(std::make_shared<CairoTextMeasurer>()) {}

void Renderer::resize(int pixelWidth, int pixelHeight) {
    if (canvas_.resize(pixelWidth, pixelHeight)) cache_.clear();
    viewport_ = Viewport::of(pixelWidth, pixelHeight, mode_);
}

void Renderer::setRasterCache(bool on) {
    cacheOn_ = on;
    if (!on) cache_.clear();
}

void Renderer::setScaleMode(ScaleMode mode) {
    mode_ = mode;
    viewport_ = Viewport::of(canvas_.width(), canvas_.height(), mode_);
}

void Renderer::beginFrame() {
    cairo_t* cr = canvas_.cairo();
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        // A context in an error state draws nothing for ever; start over with a fresh one.
        std::fprintf(stderr, "renderer: cairo: %s; resetting the canvas\n",
                     cairo_status_to_string(cairo_status(cr)));
        int w = canvas_.width(), h = canvas_.height();
        canvas_ = Canvas(w, h);
        cr = canvas_.cairo();
    }
    cairo_identity_matrix(cr);
    cairo_reset_clip(cr);
    cairo_new_path(cr);
    // Stretched, the stage covers every pixel: one pass of its colour instead of bars and then
    // the stage over them, and none at all when the first picture is an opaque backdrop copied
    // over the whole canvas (a whole-canvas fill is a large part of a frame at full HD).
    const bool stretched = mode_ == ScaleMode::Stretch;
    clear_ = FrameClear{true, stretched ? background_ : bars_};
    if (!stretched || !cacheOn_) clear_.settle(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);

    cairo_translate(cr, viewport_.offsetX, viewport_.offsetY);
    cairo_scale(cr, viewport_.scaleX, viewport_.scaleY);
    cairo_rectangle(cr, 0, 0, kStageWidth, kStageHeight);
    cairo_clip(cr);
    if (!stretched) {
        setColour(cr, background_, 1);
        cairo_paint(cr);
    }
    visible_ = stageBox();
}

PixelBox Renderer::stageBox() const {
    double x0 = viewport_.offsetX, y0 = viewport_.offsetY;
    double x1 = x0 + kStageWidth * viewport_.scaleX, y1 = y0 + kStageHeight * viewport_.scaleY;
    return intersect(PixelBox{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                              static_cast<int>(std::ceil(x1)), static_cast<int>(std::ceil(y1))},
                     PixelBox{0, 0, canvas_.width(), canvas_.height()});
}

void Renderer::paintDrawing(const void* owner, const runtime::Drawing& drawing, double alpha) {
    cairo_t* cr = canvas_.cairo();
    PixelBox whole = deviceBox(cr, drawing);
    if (intersect(whole, visible_).empty()) return;  // wholly off the visible canvas
    if (cacheOn_) {
        cache_.draw(cr, owner, drawing, alpha, whole, visible_, painter_, clear_);
    } else {
        clear_.settle(cr);
        painter_.paint(cr, drawing, alpha);
    }
}

void Renderer::endFrame() {
    clear_.settle(canvas_.cairo());  // a frame with nothing on it is the background
    painter_.endFrame();
    cache_.endFrame();
    canvas_.flush();
}

void Renderer::render(const runtime::Stage& stage) {
    beginFrame();
    // The stage has no transform of its own: it is the viewport.
    if (stage.visible && stage.alpha > 0) {
        if (const runtime::Drawing* d = stage.drawing())
            paintDrawing(&stage, *d, std::min(stage.alpha, 1.0));
        drawChildrenOf(stage, std::min(stage.alpha, 1.0));
    }
    endFrame();
}

void Renderer::render(const runtime::DisplayObject& root) {
    beginFrame();
    drawObject(root, 1.0);
    endFrame();
}

void Renderer::renderOver(const runtime::DisplayObject& root) {
    cairo_t* cr = canvas_.cairo();
    cairo_identity_matrix(cr);
    cairo_reset_clip(cr);
    cairo_new_path(cr);
    clear_ = FrameClear{};  // the picture under it is the background
    // Also when no frame was drawn on this canvas before (a layer over a picture made elsewhere).
    visible_ = stageBox();
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_translate(cr, viewport_.offsetX, viewport_.offsetY);
    cairo_scale(cr, viewport_.scaleX, viewport_.scaleY);
    cairo_rectangle(cr, 0, 0, kStageWidth, kStageHeight);
    cairo_clip(cr);
    drawObject(root, 1.0);
    // Not endFrame: the caches age once a picture, and render() has done that.
    canvas_.flush();
}

void Renderer::drawChildrenOf(const runtime::DisplayObject& object, double alpha) {
    auto* container = dynamic_cast<const runtime::DisplayObjectContainer*>(&object);
    if (!container) return;
    // Index loop on purpose: nothing here may run game code, but the vector is not ours.
    const auto& children = container->children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i]) drawObject(*children[i], alpha);
    }
}

void Renderer::drawObject(const runtime::DisplayObject& object, double parentAlpha) {
    double alpha = parentAlpha * std::min(object.alpha, 1.0);
    if (!object.visible || !(alpha > 0)) return;
    runtime::Matrix m = object.transform();
    if (!drawable(m)) return;

    cairo_t* cr = canvas_.cairo();
    cairo_save(cr);
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_transform(cr, &cm);

    if (auto* field = dynamic_cast<const runtime::TextField*>(&object)) {
        drawText(*field, alpha);
    } else if (object.alphaAsOne && alpha < 1) {
        // The group is composited over what is under it: that must be on the canvas first.
        clear_.settle(cr);
        // Only as large as what is drawn in it, rather than the whole canvas.
        const runtime::Rectangle box = visibleBox(object);
        cairo_rectangle(cr, box.x - 2, box.y - 2, box.width + 4, box.height + 4);
        cairo_clip(cr);
        cairo_push_group(cr);
        if (const runtime::Drawing* d = object.drawing()) paintDrawing(&object, *d, 1.0);
        drawChildrenOf(object, 1.0);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    } else {
        if (const runtime::Drawing* d = object.drawing()) paintDrawing(&object, *d, alpha);
        drawChildrenOf(object, alpha);
    }
    cairo_restore(cr);
}

void Renderer::drawText(const runtime::TextField& field, double alpha) {
    if (field.text.empty()) return;
    clear_.settle(canvas_.cairo());
    paintTextField(canvas_.cairo(), field, alpha, faces_, *measurer_, lineCopy_);
}

}  // namespace rolvanes::render

// Rasterises one listed picture (see Composition) into pixels of its own, for a compositor to
// keep: a drawing painted as the renderer paints it, a text field's lines, or a subtree faded as
// one picture (drawn whole into a group, then painted at its alpha), at the sprite's raster layout.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "render/CairoText.hpp"
#include "render/Composition.hpp"
#include "render/GraphicsPainter.hpp"

namespace runtime {
class DisplayObject;
}

namespace rolvanes::render {

class PictureRaster {
  public:
    PictureRaster();

    // Paints the sprite's picture into `pixels`: premultiplied ARGB32 words (cairo's, SDL's
    // ARGB8888), `raster.w` × `raster.h`, rows `stride` bytes apart, cleared first. False when cairo
    // could not draw (the pixels are then clear).
    bool rasterise(const Sprite& sprite, unsigned char* pixels, int stride);

    // Ages the painter's cached gradients, once a picture.
    void endFrame() { painter_.endFrame(); }

  private:
    void paintObject(cairo_t* cr, const runtime::DisplayObject& object, double parentAlpha);
    void paintGroup(cairo_t* cr, const runtime::DisplayObject& object, double alpha);

    GraphicsPainter painter_;
    FontFaces faces_;
    std::shared_ptr<CairoTextMeasurer> measurer_;
    std::string lineCopy_;
};

// Turns premultiplied ARGB32 words into straight alpha in place, for a compositor without a
// premultiplied blend.
void unpremultiply(unsigned char* pixels, int width, int height, int stride);

}  // namespace rolvanes::render

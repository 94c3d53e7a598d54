/*
 * Draws small display trees on off-screen canvases and reads single pixels back as 0xAARRGGBB
 * values. Most tests fill the fixture's stage, 640 by 480 units and white unless something covers
 * it, then build a Renderer whose canvas size sets the scale, render, and probe points worked out
 * by hand from the geometry. Text tests first give the context the renderer's own measurer, so
 * that measured widths can be held against painted ink. The allocation tests render a few frames
 * before they start counting, because only a warmed-up renderer is expected to reuse its storage.
 */
#include <gtest/gtest.h>

#include <functional>

#include "render/Renderer.hpp"
#include "runtime/Runtime.hpp"
#include "support/CountingAllocator.hpp"

namespace {

using rolvanes::render::Renderer;
using rolvanes::render::ScaleMode;

// Unpacks bits 16 to 23 of a 0xAARRGGBB pixel, giving 0 to 255. Alpha is dropped here and in the
// two helpers below, so a transparent pixel reads like a black one.
int red(std::uint32_t p) {
    return (p >> 16) & 0xff;
}
int green(std::uint32_t p) {
    return (p >> 8) & 0xff;
}
int blue(std::uint32_t p) {
    return p & 0xff;
}
// True when the three channels average under 128. Black ink on white counts once it covers a
// little over half the pixel. Pure red (sum 255) also counts as dark, so this tells ink from paper
// only in scenes drawn in black on white.
bool dark(std::uint32_t p) {
    return red(p) + green(p) + blue(p) < 3 * 128;
}

class RendererTest : public ::testing::Test {
  protected:
    runtime::Context context;
    // Must stay declared after the context: members are initialised in declaration order, and this
    // reference is taken from the context.
    runtime::Stage& stage = *context.stage();

    // The position goes into the drawing itself, not into the shape's x and y, so a rotation or
    // scale set later pivots on the shape's origin rather than on the rectangle's corner. The
    // alpha is that of the fill, separate from the object's own alpha.
    std::shared_ptr<runtime::Shape> rect(double x, double y, double w, double h, int colour,
                                         double alpha = 1) {
        auto s = std::make_shared<runtime::Shape>();
        s->graphics().beginFill(colour, alpha);
        s->graphics().drawRect(x, y, w, h);
        s->graphics().endFill();
        return s;
    }
};

TEST_F(RendererTest, FilledRectLandsOnItsPixelsAtEverySize) {
    stage.addChild(rect(10, 10, 100, 50, 0xFF0000));
    struct Case {
        int width, height;
        // Canvas pixels, not stage units. The rectangle spans stage x 10 to 110, which is 20 to
        // 220 on the 1280 canvas and 5 to 55 on the 320 one, so each outside probe lies just past
        // the right edge.
        int insideX, insideY, outsideX, outsideY;
    };
    const Case cases[] = {
        {640, 480, 50, 30, 120, 30},    // the stage's own size
        {1280, 960, 100, 60, 230, 60},  // twice as large
        {320, 480, 25, 30, 60, 30},     // stretched: half as wide only
    };
    for (const Case& c : cases) {
        Renderer r(c.width, c.height);
        r.render(stage);
        EXPECT_EQ(r.pixel(c.insideX, c.insideY), 0xFFFF0000u) << c.width << "x" << c.height;
        EXPECT_EQ(r.pixel(c.outsideX, c.outsideY), 0xFFFFFFFFu) << c.width << "x" << c.height;
    }
}

TEST_F(RendererTest, FitModeKeepsProportionsBehindBars) {
    stage.addChild(rect(0, 0, 640, 480, 0x00FF00));
    // The height allows a scale of 1 and the width 2. The smaller one wins, so the picture stays
    // 640 wide, centred at x 320 to 960 with a 320-pixel bar on each side.
    Renderer r(1280, 480, ScaleMode::Fit);
    r.render(stage);
    EXPECT_EQ(r.pixel(100, 240), 0xFF000000u);  // left bar
    EXPECT_EQ(r.pixel(640, 240), 0xFF00FF00u);
    EXPECT_EQ(r.pixel(1200, 240), 0xFF000000u);  // right bar
}

TEST_F(RendererTest, StrokeHasItsWidthAndColour) {
    auto line = std::make_shared<runtime::Shape>();
    line->graphics().lineStyle(10, 0x0000FF);
    line->graphics().moveTo(100, 200);
    line->graphics().lineTo(300, 200);
    stage.addChild(line);
    Renderer r(640, 480);
    r.render(stage);
    // The stroke is centred on its path: 10 wide at y 200 covers rows 195 to 204. Two probes sit
    // just inside that band and two just outside it.
    EXPECT_EQ(r.pixel(200, 196), 0xFF0000FFu);
    EXPECT_EQ(r.pixel(200, 203), 0xFF0000FFu);
    EXPECT_EQ(r.pixel(200, 207), 0xFFFFFFFFu);
    EXPECT_EQ(r.pixel(200, 192), 0xFFFFFFFFu);

    // Width 0 is a hairline: one device pixel, however large the canvas.
    line->graphics().clear();
    line->graphics().lineStyle(0, 0x000000);
    // At twice the size y 100.25 falls on 200.5, the centre of pixel row 200, so a one-pixel line
    // fills exactly that row. At y 100 it would straddle rows 199 and 200, half covering both, and
    // the count of dark rows below would be unreliable.
    line->graphics().moveTo(100, 100.25);
    line->graphics().lineTo(300, 100.25);
    Renderer big(1280, 960);
    big.render(stage);
    int inked = 0;
    for (int y = 190; y < 212; ++y) inked += dark(big.pixel(400, y)) ? 1 : 0;
    EXPECT_EQ(inked, 1);
}

TEST_F(RendererTest, AlphaBlendsAndMultipliesDownTheTree) {
    stage.addChild(rect(0, 0, 100, 100, 0xFF0000, 0.5));  // fill alpha
    auto parent = std::make_shared<runtime::Sprite>();
    parent->alpha = 0.5;
    parent->addChild(rect(200, 0, 100, 100, 0xFF0000));  // object alpha, inherited
    stage.addChild(parent);
    auto hidden = rect(400, 0, 100, 100, 0x000000);
    hidden->alpha = 0;
    stage.addChild(hidden);
    auto invisible = rect(400, 200, 100, 100, 0x000000);
    invisible->visible = false;
    stage.addChild(invisible);

    Renderer r(640, 480);
    r.render(stage);
    for (int x : {50, 250}) {
        std::uint32_t p = r.pixel(x, 50);
        // Both ways of halving the alpha must give the same pixel: red over white keeps red at
        // 255, while green and blue fall to 127.5, hence the tolerance of 1.
        EXPECT_EQ(red(p), 255) << x;
        EXPECT_NEAR(green(p), 128, 1) << x;
        EXPECT_NEAR(blue(p), 128, 1) << x;
    }
    EXPECT_EQ(r.pixel(450, 50), 0xFFFFFFFFu);
    EXPECT_EQ(r.pixel(450, 250), 0xFFFFFFFFu);
}

// A translucent picture of overlapping parts: faded part by part the black one shows through the
// red one over it; faded as one, only the red is seen where they overlap, as bright as elsewhere.
// Over a stage still owed its background, the one picture lands on that background.
TEST_F(RendererTest, AContainerFadedAsOneHidesItsOwnOverlaps) {
    // The result must not depend on the raster cache, so each way of fading is rendered both with
    // and without it.
    for (bool asOne : {false, true}) {
        auto ghost = std::make_shared<runtime::Sprite>();
        ghost->alpha = 0.4;
        ghost->alphaAsOne = asOne;
        ghost->addChild(rect(0, 0, 100, 100, 0x000000));
        ghost->addChild(rect(50, 0, 100, 100, 0xFF0000));
        stage.addChild(ghost);
        for (bool cache : {true, false}) {
            Renderer r(640, 480);
            r.setRasterCache(cache);
            r.render(stage);
            const std::uint32_t redOnly = r.pixel(120, 50), overlap = r.pixel(75, 50);
            EXPECT_EQ(red(redOnly), 255);
            EXPECT_NEAR(green(redOnly), 153, 1);
            EXPECT_NEAR(blue(redOnly), 153, 1);
            // The last pixel of the red square, which spans x 50 to 150 and y 0 to 100. A group
            // layer sized too small would cut it off.
            EXPECT_EQ(r.pixel(149, 99), redOnly) << "the corner is drawn in full";
            // At alpha 0.4 a lone part leaves 255 * 0.6 = 153 of the white. Faded separately, the
            // black square first takes red down to 153, then the red square brings it to 0.4 * 255
            // + 0.6 * 153, about 194, hence the bound of 200.
            if (asOne)
                EXPECT_EQ(overlap, redOnly);
            else
                EXPECT_LT(red(overlap), 200) << "the black part shows through";
            EXPECT_NEAR(red(r.pixel(25, 50)), 153, 1);  // the black part alone, faded
            EXPECT_EQ(r.pixel(300, 300), 0xFFFFFFFFu);
        }
        // Without this the next pass would draw its ghost over this one and every expected level
        // would shift.
        ghost->removeFromParent();
    }
}

TEST_F(RendererTest, RotatedChildInScaledParentIsWhereItsBoundsSay) {
    auto parent = std::make_shared<runtime::Sprite>();
    parent->x = 100;
    parent->y = 100;
    // The parent's scale acts after the child's rotation. The 20 by 10 child becomes 10 wide and
    // 20 tall, then 20 by 20. In the other order it would come out 10 wide and 40 tall.
    parent->scaleX = 2;
    auto child = rect(0, 0, 20, 10, 0x00AA00);
    child->rotation = 90;  // clockwise: the 20-long side now points down
    parent->addChild(child);
    stage.addChild(parent);

    Renderer r(640, 480);
    r.render(stage);
    // In the parent the child covers x -10..0, y 0..20; doubled in x that is stage x 80..100.
    runtime::Rectangle b = child->getBounds(&stage);
    EXPECT_NEAR(b.x, 80, 1e-9);
    EXPECT_NEAR(b.y, 100, 1e-9);
    EXPECT_NEAR(b.width, 20, 1e-9);
    EXPECT_NEAR(b.height, 20, 1e-9);
    EXPECT_EQ(r.pixel(90, 110), 0xFF00AA00u);
    EXPECT_EQ(r.pixel(82, 118), 0xFF00AA00u);
    EXPECT_EQ(r.pixel(105, 110), 0xFFFFFFFFu);  // where it would be unrotated
    EXPECT_EQ(r.pixel(90, 125), 0xFFFFFFFFu);
}

TEST_F(RendererTest, TextDrawsInsideItsBoxAndMeasuresAsDrawn) {
    auto renderer = std::make_unique<Renderer>(640, 480);
    // Makes the widths the runtime reports come from the renderer that also paints the text. The
    // comparison of ink with textWidth() further down depends on it.
    context.setTextMeasurer(renderer->textMeasurer());
    auto field = std::make_shared<runtime::TextField>();
    field->text = "Hello, tank";
    field->format.size = 24;
    field->boxWidth = 300;
    field->boxHeight = 40;
    field->x = 100;
    field->y = 100;
    stage.addChild(field);
    renderer->render(stage);

    int inside = 0, outside = 0, right = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (!dark(renderer->pixel(x, y))) continue;
            // The box is half-open: x 100 to 399 and y 100 to 139. Ink on column 400 already
            // counts as outside.
            bool in = x >= 100 && x < 400 && y >= 100 && y < 140;
            (in ? inside : outside)++;
            if (in) right = std::max(right, x);
        }
    }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
    // The ink ends where the measured width says (left-aligned after the gutter).
    double measured = field->textWidth();
    // The few pixels of slack are for the last glyph, whose ink need not end exactly at its
    // advance.
    EXPECT_NEAR(right, 100 + runtime::TextField::GUTTER + measured, 3.0);

    // Text that runs past its box is cut at the box.
    field->text = "a line far too long to fit into a box three hundred wide";
    renderer->render(stage);
    // Only the columns right of the box are scanned, over the rows the box occupies, since that is
    // where an uncut line would run on.
    for (int y = 100; y < 140; ++y)
        for (int x = 400; x < 640; ++x) ASSERT_FALSE(dark(renderer->pixel(x, y))) << x << "," << y;
}

TEST(CairoText, InvalidUtf8BytesBecomeQuestionMarks) {
    // Each offending byte becomes its own question mark, so a three-byte surrogate gives three.
    // NUL is replaced too, although it is valid UTF-8; that row passes an explicit length because
    // a plain literal would end at the NUL. The literals are split because a hex escape swallows
    // following hex digits: the "e" after \x9f would otherwise become part of the escape.
    const std::pair<std::string, std::string> table[] = {
        {"Gr\xc3\xb6\xc3\x9f"
         "e \xe2\x98\x85",
         "Gr\xc3\xb6\xc3\x9f"
         "e \xe2\x98\x85"},  // valid: kept
        {"a\xff"
         "b",
         "a?b"},
        {"\xc0\xaf", "??"},       // overlong '/'
        {"\xed\xa0\x80", "???"},  // a surrogate
        {"x\xe2\x82", "x??"},     // cut short
        {std::string("a\0b", 3), "a?b"},
    };
    // Shared by all rows on purpose: the copy must replace what the previous row left there, not
    // append to it.
    std::string out;
    for (const auto& [in, want] : table) {
        rolvanes::render::copyValidUtf8(out, in);
        EXPECT_EQ(out, want);
    }
}

// A cairo context that meets an error, such as invalid UTF-8, keeps it and ignores later drawing.
// The red rectangle is therefore added after the bad text, and a second frame checks that no error
// is carried over.
TEST_F(RendererTest, InvalidTextDoesNotStopLaterDrawing) {
    auto renderer = std::make_unique<Renderer>(640, 480);
    context.setTextMeasurer(renderer->textMeasurer());
    auto field = std::make_shared<runtime::TextField>();
    field->text = "score \xff\xfe 10";
    field->format.align = runtime::TextAlign::Center;
    stage.addChild(field);
    stage.addChild(rect(300, 300, 40, 40, 0xFF0000));
    for (int frame = 0; frame < 2; ++frame) {
        renderer->render(stage);
        EXPECT_EQ(renderer->pixel(320, 320), 0xFFFF0000u) << frame;
    }
    // The bad bytes must not cost the whole line its measure: the readable rest still has a width.
    EXPECT_GT(field->textWidth(), 30);
}

TEST_F(RendererTest, AlignedLinesSitWhereTheAlignmentPutsThem) {
    auto renderer = std::make_unique<Renderer>(640, 480);
    context.setTextMeasurer(renderer->textMeasurer());
    auto field = std::make_shared<runtime::TextField>();
    field->text = "Level 3\nall stars";
    field->format.size = 20;
    field->boxWidth = 400;
    field->boxHeight = 80;
    field->x = 100;
    field->y = 100;
    stage.addChild(field);
    for (auto align :
         {runtime::TextAlign::Left, runtime::TextAlign::Center, runtime::TextAlign::Right}) {
        field->format.align = align;
        renderer->render(stage);
        // Each line's ink span, against where its measured width says it must be.
        double lineHeight = field->textHeight() / 2;
        for (int line = 0; line < 2; ++line) {
            // First pixel row of this line: the box top, the gutter, then one line height for each
            // line above. The stage is drawn at its own size, so stage units are pixels.
            int top = static_cast<int>(100 + runtime::TextField::GUTTER + line * lineHeight);
            // Starting values that no ink can leave in place: a line that painted nothing keeps
            // 640 and -1 and fails the checks below.
            int left = 640, right = -1;
            for (int y = top; y < top + static_cast<int>(lineHeight); ++y)
                for (int x = 100; x < 500; ++x)
                    if (dark(renderer->pixel(x, y)))
                        left = std::min(left, x), right = std::max(right, x);
            double w = renderer->textMeasurer()->lineWidth(line == 0 ? "Level 3" : "all stars",
                                                           field->format);
            double start = align == runtime::TextAlign::Left ? 100 + runtime::TextField::GUTTER
                           : align == runtime::TextAlign::Center
                               ? 100 + (400 - w) / 2
                               : 500 - runtime::TextField::GUTTER - w;
            EXPECT_NEAR(left, start, 3.0) << static_cast<int>(align) << " line " << line;
            // A glyph's ink stops a little short of its advance.
            EXPECT_NEAR(right, start + w, 4.5) << static_cast<int>(align) << " line " << line;
        }
    }
}

// What the renderer paints must be what the runtime hit-tests and clicks on: sampled over a grid,
// every point well inside (or well outside) the geometry is painted (or not) accordingly.
TEST_F(RendererTest, PaintedGeometryAgreesWithTheRuntimesHitTest) {
    using G = runtime::Graphics;
    struct Case {
        const char* name;
        // Called between beginFill and endFill, so it only adds path segments. Coordinates should
        // stay within the 240 by 200 area that the grid samples.
        std::function<void(G&)> draw;
    };
    // The quadratic is left open on purpose of the fill: painter and hit test must both close it
    // with a straight edge from its last point to its first. The ring checks that both leave the
    // inner circle empty.
    const Case cases[] = {
        {"circle", [](G& g) { g.drawCircle(120, 100, 60); }},
        {"ellipse", [](G& g) { g.drawEllipse(20, 40, 200, 90); }},
        {"round rect", [](G& g) { g.drawRoundRect(20, 20, 200, 150, 80, 60); }},
        {"quadratic",
         [](G& g) {
             g.moveTo(10, 180);
             g.curveTo(120, -100, 230, 180);
         }},
        {"cubic",
         [](G& g) {
             g.moveTo(10, 100);
             g.cubicCurveTo(60, -60, 180, 260, 230, 100);
             g.lineTo(230, 190);
             g.lineTo(10, 190);
         }},
        {"even-odd ring",
         [](G& g) {
             g.drawCircle(120, 100, 80);
             g.drawCircle(120, 100, 40);
         }},
    };
    Renderer r(640, 480);
    for (const Case& c : cases) {
        auto shape = std::make_shared<runtime::Shape>();
        shape->graphics().beginFill(0x000000);
        c.draw(shape->graphics());
        shape->graphics().endFill();
        shape->x = 200;
        shape->y = 100;
        stage.removeChildren();
        stage.addChild(shape);
        r.render(stage);
        const runtime::Drawing& d = shape->graphics().drawing();
        int checked = 0;
        for (int y = 0; y < 200; y += 3) {
            for (int x = 0; x < 240; x += 3) {
                // Skip the antialiased rim: only points whose whole neighbourhood agrees.
                bool in = d.hitTest({x + 0.5, y + 0.5});
                bool sure = true;
                for (double dx : {-2.0, 2.0})
                    for (double dy : {-2.0, 2.0})
                        sure &= d.hitTest({x + 0.5 + dx, y + 0.5 + dy}) == in;
                // A point one pixel inside the circle's left edge, for example, has corners of its
                // neighbourhood outside the circle and is dropped, because its pixel may be only
                // partly covered.
                if (!sure) continue;
                ++checked;
                // The shape sits at (200, 100) at scale 1, so a local grid point maps to a pixel
                // by adding that offset. The hit test above uses the pixel's centre, hence its
                // 0.5.
                ASSERT_EQ(dark(r.pixel(200 + x, 100 + y)), in) << c.name << " at " << x << "," << y;
            }
        }
        // Guards against passing by skipping: the grid has 80 * 67 = 5360 points, and if nearly
        // all were dropped as unsure the comparison would prove nothing.
        EXPECT_GT(checked, 1000) << c.name;
    }
}

TEST_F(RendererTest, LinearGradientRunsBetweenItsEnds) {
    auto s = std::make_shared<runtime::Shape>();
    s->graphics().beginLinearGradientFill({{0, 0x000000, 1}, {1, 0xFFFFFF, 1}}, {0, 0}, {640, 0});
    s->graphics().drawRect(0, 0, 640, 480);
    s->graphics().endFill();
    stage.addChild(s);
    Renderer r(640, 480);
    r.render(stage);
    // The level at a pixel is about 255 * x / 640: 4 at x 10, 128 at x 320 and 251 at x 630.
    EXPECT_LT(red(r.pixel(10, 240)), 10);
    EXPECT_NEAR(red(r.pixel(320, 240)), 128, 3);
    EXPECT_GT(red(r.pixel(630, 240)), 245);
}

TEST_F(RendererTest, CollapsedTransformDrawsNothingAndBreaksNothing) {
    auto flat = rect(0, 0, 100, 100, 0x000000);
    // A zero scale gives a matrix with no inverse, which cairo refuses with an error that sticks
    // to its context. The red square drawn afterwards, and again in the second frame, shows that
    // the renderer does not run into that.
    flat->scaleY = 0;
    stage.addChild(flat);
    stage.addChild(rect(200, 200, 50, 50, 0xFF0000));
    Renderer r(640, 480);
    for (int frame = 0; frame < 2; ++frame) {
        r.render(stage);
        // Row 0 is where the flattened rectangle would leave a line if it were drawn.
        EXPECT_EQ(r.pixel(50, 0), 0xFFFFFFFFu);
        EXPECT_EQ(r.pixel(225, 225), 0xFFFF0000u) << "frame " << frame;
    }
}

TEST_F(RendererTest, SteadyFrameAllocatesNothing) {
    // Mixes a radial gradient, a translucent curved stroke and rotated two-line text, so that
    // several kinds of drawing are held to the same rule in one frame.
    auto scene = std::make_shared<runtime::Sprite>();
    scene->graphics().beginRadialGradientFill({{0, 0xFFFF00, 1}, {1, 0xFF0000, 1}}, {320, 240},
                                              200);
    scene->graphics().drawCircle(320, 240, 200);
    scene->graphics().endFill();
    scene->graphics().lineStyle(4, 0x000000, 0.5);
    scene->graphics().moveTo(0, 0);
    scene->graphics().curveTo(320, 480, 640, 0);
    scene->rotation = 5;
    auto label = std::make_shared<runtime::TextField>();
    label->text = "Score 1200\nLives 10";
    label->format.bold = true;
    scene->addChild(label);
    stage.addChild(scene);

    Renderer r(800, 600);
    // The first frames build fonts, patterns and buffers, and the still picture's cached pixels.
    for (int i = 0; i < 3; ++i) r.render(stage);
    // Without this check, a count of zero at the end could also mean that allocations were not
    // being counted at all.
    ASSERT_EQ(probeCount(), 1) << "the counter must count";
    // Counting is on around the render calls alone, because the test framework's own checks may
    // allocate.
    counting = true;
    for (int i = 0; i < 5; ++i) r.render(stage);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
}

// A picture that turns every frame is painted every frame, its gradients by our own fill: that
// too must reuse its storage.
TEST_F(RendererTest, TurningGradientPictureAllocatesNothing) {
    auto plate = std::make_shared<runtime::Shape>();
    plate->graphics().lineStyle(2, 0x202020);
    plate->graphics().beginLinearGradientFill({{0, 0xA0D060, 1}, {1, 0x203010, 1}}, {0, -30},
                                              {0, 30});
    plate->graphics().drawRoundRect(-100, -30, 200, 60, 20, 20);
    plate->graphics().endFill();
    plate->graphics().beginRadialGradientFill({{0, 0xFFFFFF, 1}, {1, 0x303848, 1}}, {0, 0}, 25,
                                              {-8, -8});
    plate->graphics().drawCircle(0, 0, 25);
    plate->graphics().endFill();
    plate->x = 320;
    plate->y = 240;
    stage.addChild(plate);
    Renderer r(1280, 720);
    for (int i = 0; i < 3; ++i) {
        plate->rotation = 7 * i;
        r.render(stage);
    }
    const auto before = r.gradientFill().fills();
    ASSERT_EQ(probeCount(), 1) << "the counter must count";
    counting = true;
    // Carries on from the warm-up's angles (0, 7, 14) with 21 to 49, so no frame repeats an
    // earlier position and none can be served as a still picture.
    for (int i = 3; i < 8; ++i) {
        plate->rotation = 7 * i;
        r.render(stage);
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    // Two gradient fills in each of five frames make 10. This also proves that the frames counted
    // above really painted, since skipped work would allocate nothing either.
    EXPECT_EQ(r.gradientFill().fills(), before + 10) << "both fills, every frame, must be ours";
}

}  // namespace

// A layer drawn over a picture made elsewhere (the window's dialogs over the graphics card's
// picture): renderOver on a canvas that never drew a frame still paints every picture of the tree.
TEST_F(RendererTest, RenderOverAFreshCanvasPaintsTheWholeTree) {
    // The panel is never added to the stage: renderOver takes the tree it is handed, so the
    // panel's own x still has to be applied.
    auto panel = std::make_shared<runtime::Sprite>();
    panel->addChild(rect(100, 100, 200, 100, 0x2050A0));
    panel->x = 20;
    Renderer r(960, 720);
    // The layer has to start out clear for the last check to mean anything: renderOver must add no
    // stage colour, or alpha at (20, 20) would no longer be 0.
    r.canvas().clearToTransparent();
    r.renderOver(*panel);
    EXPECT_EQ(r.pixel(300, 225), 0xFF2050A0u);  // (120 + 80, 150) on the stage, at 1.5 times
    EXPECT_EQ(r.pixel(20, 20) >> 24, 0u);       // elsewhere the layer stays clear
}

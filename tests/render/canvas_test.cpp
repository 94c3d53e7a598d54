/*
 * Draws with cairo straight onto a Canvas and reads the result back, once from memory and once
 * through a PNG file, then checks Viewport's mapping between canvas and stage coordinates without
 * drawing. pixel() gives straight-alpha ARGB while cairo stores premultiplied colour, so the
 * half-transparent fill is compared within a small tolerance.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "render/Canvas.hpp"
#include "render/Viewport.hpp"

namespace fs = std::filesystem;
using rolvanes::render::Canvas;
using rolvanes::render::ScaleMode;
using rolvanes::render::unpremultiply;
using rolvanes::render::Viewport;

TEST(Canvas, PixelsReadBackAsStraightAlpha) {
    Canvas c(4, 2);
    cairo_t* cr = c.cairo();
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 1.0, 0.5, 0.0, 0.5);  // stored premultiplied as 0x80 0x80 0x40 0x00
    cairo_paint(cr);
    c.flush();
    std::uint32_t p = c.pixel(3, 1);
    EXPECT_EQ(p >> 24, 0x80u);
    // Red comes back as 0x80 * 255 / 0x80 = 255, green as 0x40 * 255 / 0x80 = 127.5. At half alpha
    // one stored level is about two straight ones, hence green's wider tolerance.
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xff), 255, 1);
    EXPECT_NEAR(static_cast<int>((p >> 8) & 0xff), 128, 2);
    EXPECT_EQ(p & 0xff, 0u);
    EXPECT_EQ(unpremultiply(0), 0u);
    EXPECT_EQ(unpremultiply(0xff123456), 0xff123456u);
}

TEST(Canvas, ResizeReallocatesOnlyForANewSize) {
    Canvas c(8, 8);
    EXPECT_FALSE(c.resize(8, 8));
    EXPECT_TRUE(c.resize(16, 4));
    EXPECT_EQ(c.width(), 16);
    EXPECT_EQ(c.height(), 4);
}

TEST(Canvas, PngRoundTripKeepsColourAndAlpha) {
    // The process id keeps test processes running at the same time out of each other's directory.
    fs::path dir =
        fs::temp_directory_path() / ("rolvanes-canvas-test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Canvas c(3, 1);
    cairo_t* cr = c.cairo();
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    const double colours[3][4] = {{1, 0, 0, 1}, {0, 0, 1, 0.25}, {0, 0, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        cairo_set_source_rgba(cr, colours[i][0], colours[i][1], colours[i][2], colours[i][3]);
        cairo_rectangle(cr, i, 0, 1, 1);
        cairo_fill(cr);
    }
    std::string path = (dir / "out.png").string();
    ASSERT_EQ(c.writePng(path), "");
    std::string error;
    auto back = Canvas::readPng(path, &error);
    ASSERT_TRUE(back) << error;
    for (int x = 0; x < 3; ++x) EXPECT_EQ(back->pixel(x, 0), c.pixel(x, 0)) << "x " << x;
    EXPECT_EQ(back->pixel(0, 0), 0xffff0000u);

    // A failed write leaves nothing behind, not even a temporary file.
    EXPECT_NE(c.writePng((dir / "no" / "out.png").string()), "");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    EXPECT_FALSE(Canvas::readPng((dir / "absent.png").string(), &error));
    EXPECT_NE(error.find("absent.png"), std::string::npos);
    fs::remove_all(dir);
}

TEST(Viewport, StretchFillsFitKeepsProportionsWithBars) {
    Viewport s = Viewport::of(1280, 480, ScaleMode::Stretch);
    EXPECT_DOUBLE_EQ(s.scaleX, 2.0);
    EXPECT_DOUBLE_EQ(s.scaleY, 1.0);
    EXPECT_DOUBLE_EQ(s.toStage(1280, 240).x, 640.0);

    Viewport f = Viewport::of(1280, 480, ScaleMode::Fit);
    // Fit takes the smaller of 1280/640 and 480/480, so the 640-wide stage leaves 640 pixels over,
    // 320 on each side; canvas x 100 is then stage x -220.
    EXPECT_DOUBLE_EQ(f.scaleX, 1.0);
    EXPECT_DOUBLE_EQ(f.offsetX, 320.0);
    EXPECT_DOUBLE_EQ(f.toStage(320, 0).x, 0.0);
    EXPECT_FALSE(Viewport::onStage(f.toStage(100, 100)));  // on the left bar
    EXPECT_TRUE(Viewport::onStage(f.toStage(640, 240)));
}

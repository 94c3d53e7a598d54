// Renders the game's tank emblem as the desktop's application icons, at build time: a PNG for
// each size of the icon theme and one SVG, all from the drawing the window's own icon uses.
//
//   rolvanes_icons OUTDIR APP_ID
//
// writes OUTDIR/hicolor/NxN/apps/APP_ID.png for every size and
// OUTDIR/hicolor/scalable/apps/APP_ID.svg, the layout they are installed in.
#include <cairo-svg.h>
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "render/TankEmblem.hpp"

namespace fs = std::filesystem;

namespace {

// The sizes desktops ask the hicolor theme for, from panels (16) to software centres (512).
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

bool writePng(const fs::path& file, int size) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    rolvanes::render::paintTankEmblem(cr, size);
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

bool writeSvg(const fs::path& file) {
    const double size = rolvanes::render::kTankEmblemSize;
    cairo_surface_t* surface = cairo_svg_surface_create(file.c_str(), size, size);
    // Pixels, not points: icon themes size an SVG by its width and height.
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(surface);
    rolvanes::render::paintTankEmblem(cr, size);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: rolvanes_icons OUTDIR APP_ID\n");
        return 2;
    }
    const fs::path theme = fs::path(argv[1]) / "hicolor";
    const std::string name = std::string(argv[2]) + ".";
    std::error_code ec;
    int failures = 0;
    auto place = [&](const std::string& folder, const char* extension) {
        fs::path dir = theme / folder / "apps";
        fs::create_directories(dir, ec);
        return dir / (name + extension);
    };
    for (int size : kSizes) {
        fs::path file = place(std::to_string(size) + "x" + std::to_string(size), "png");
        if (!writePng(file, size)) {
            std::fprintf(stderr, "rolvanes_icons: cannot write %s\n", file.c_str());
            ++failures;
        }
    }
    fs::path svg = place("scalable", "svg");
    if (!writeSvg(svg)) {
        std::fprintf(stderr, "rolvanes_icons: cannot write %s\n", svg.c_str());
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}

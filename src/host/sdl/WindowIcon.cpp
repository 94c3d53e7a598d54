#include "host/sdl/WindowIcon.hpp"

#include <vector>

#include "render/Canvas.hpp"
#include "render/TankEmblem.hpp"

namespace rolvanes::host {

namespace {

// The coordinates in drawTank are absolute, so changing this size alone crops or pads the tank
// instead of scaling it.
constexpr int kSize = 64;

}  // namespace

void setWindowIcon(SDL_Window* window) {
    render::Canvas canvas(kSize, kSize);
    render::paintTankEmblem(canvas.cairo(), kSize);
    canvas.flush();
    // SDL wants straight alpha; cairo keeps it premultiplied.
    std::vector<Uint32> pixels(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) pixels[y * kSize + x] = canvas.pixel(x, y);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kSize, kSize, 32,
                                                           kSize * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;  // an icon is a nicety; the window works without one
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace rolvanes::host

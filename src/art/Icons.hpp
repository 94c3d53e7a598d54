// Small pictures shared by the screens and the status bar, each drawn into a box of `size`
// with its top left at (x, y).
#pragma once

#include "runtime/Graphics.hpp"

namespace rolvanes::art::icons {

void star(runtime::Graphics& g, double x, double y, double size);
void heart(runtime::Graphics& g, double x, double y, double size);
void clock(runtime::Graphics& g, double x, double y, double size);
void tank(runtime::Graphics& g, double x, double y, double size);
void can(runtime::Graphics& g, double x, double y, double size);
void bomb(runtime::Graphics& g, double x, double y, double size);
void trophy(runtime::Graphics& g, double x, double y, double size);
// A keyboard key's cap, w × h (the caller writes the key's name on it).
void keycap(runtime::Graphics& g, double x, double y, double w, double h);

}  // namespace rolvanes::art::icons

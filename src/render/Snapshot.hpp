// A picture of the stage as it is now, written as a PNG: the one way a run's snapshot is taken,
// in the window and headless alike.
#pragma once

#include <string>

namespace runtime {
class Stage;
}

namespace rolvanes::render {

// The stage stretched over width x height pixels. "" or a one-line reason.
std::string writeSnapshot(runtime::Stage& stage, const std::string& path, int width = 640,
                          int height = 480);

}  // namespace rolvanes::render

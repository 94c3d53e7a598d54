/*
 * Each call builds its own Renderer, draws one stretched frame of the stage and saves it.
 */
#include "render/Snapshot.hpp"

#include "render/Renderer.hpp"

namespace rolvanes::render {

std::string writeSnapshot(runtime::Stage& stage, const std::string& path, int width, int height) {
    Renderer renderer(width, height, ScaleMode::Stretch);
    renderer.render(stage);
    return renderer.writePng(path);
}

}  // namespace rolvanes::render

// The world's pointer attachers.

#include "keltoengine/core/KeltoEngine.hpp"

namespace keltoengine {

std::shared_ptr<MouseAttacher> KeltoEngine::newMouseAttacher(
    std::shared_ptr<Particle> /*particle*/, std::shared_ptr<PointerSource> /*pointerSource*/,
    double /*ease*/) {
    return nullptr;
}

std::shared_ptr<MouseAttacher> KeltoEngine::addMouseAttacher(
    std::shared_ptr<MouseAttacher> attacher) {
    return attacher;
}

std::shared_ptr<MouseAttacher> KeltoEngine::removeMouseAttacher(MouseAttacher* /*attacher*/) {
    return nullptr;
}

// mainLoop, before the step.
void KeltoEngine::updateMice() {}

// Called by dispose(): every pointer attacher is disposed and released.
void KeltoEngine::disposeMice() {
    mouseAttachers.clear();
}

}  // namespace keltoengine

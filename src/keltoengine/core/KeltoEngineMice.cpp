// The world's pointer attachers: updated in list order at the start of every mainLoop, before
// the step, so a dragged particle's pull is integrated in the same frame.

#include "keltoengine/core/KeltoEngine.hpp"
#include "keltoengine/utils/ArrayUtils.hpp"
#include "keltoengine/utils/MouseAttacher.hpp"

namespace keltoengine {

std::shared_ptr<MouseAttacher> KeltoEngine::newMouseAttacher(
    std::shared_ptr<Particle> particle, std::shared_ptr<PointerSource> pointerSource, double ease) {
    return addMouseAttacher(
        std::make_shared<MouseAttacher>(std::move(particle), std::move(pointerSource), ease));
}

std::shared_ptr<MouseAttacher> KeltoEngine::addMouseAttacher(
    std::shared_ptr<MouseAttacher> attacher) {
    if (!attacher) return nullptr;
    attacher->parent = this;
    mouseAttachers.push_back(attacher);
    return attacher;
}

std::shared_ptr<MouseAttacher> KeltoEngine::removeMouseAttacher(MouseAttacher* attacher) {
    std::shared_ptr<MouseAttacher> entry = ArrayUtils::popItem(mouseAttachers, attacher);
    if (!entry) return nullptr;
    entry->parent = nullptr;
    return entry;
}

void KeltoEngine::updateMice() {
    for (std::size_t i = 0; i < mouseAttachers.size(); ++i) mouseAttachers[i]->update();
}

void KeltoEngine::disposeMice() {
    for (const auto& m : mouseAttachers) m->dispose();
    mouseAttachers.clear();
}

}  // namespace keltoengine

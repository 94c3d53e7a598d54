/*
 * Pulls a particle towards the pointer on each update and detaches from its world on unload. After
 * dispose, update does nothing, because the particle and source are gone.
 */
#include "keltoengine/utils/MouseAttacher.hpp"

#include "keltoengine/core/KeltoEngine.hpp"
#include "keltoengine/primitives/Particle.hpp"

namespace keltoengine {

MouseAttacher::MouseAttacher(std::shared_ptr<Particle> particle,
                             std::shared_ptr<PointerSource> pointerSource, double ease)
    : mouseObject(std::move(pointerSource)), ease(ease), dynamicObject(std::move(particle)) {}

void MouseAttacher::update() {
    if (!active || !dynamicObject || !mouseObject) return;
    dynamicObject->thrustTo(mouseObject->mouseX(), mouseObject->mouseY(), ease > 0 ? ease : 1);
}

void MouseAttacher::unload() {
    // Holds the entry taken from the list until the function ends, so this object outlives the
    // dispose call below.
    std::shared_ptr<MouseAttacher> keep;
    if (parent != nullptr) keep = parent->removeMouseAttacher(this);
    dispose();
}

void MouseAttacher::dispose() {
    parent = nullptr;
    dynamicObject.reset();
    mouseObject.reset();
}

}  // namespace keltoengine

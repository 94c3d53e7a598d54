#include "keltoengine/primitives/Constraint.hpp"

#include <cmath>

#include "keltoengine/core/KeltoObject.hpp"

namespace keltoengine {

void Constraint::stiffness(double value) {
    stiff = value < 0 ? 0 : (value > 1 ? 1 : value);
}

void Constraint::min(double value) {
    restMin = value;
    restLen = -1;
}

void Constraint::max(double value) {
    restMax = value;
    restLen = -1;
}

void Constraint::setMinMax(double minValue, double maxValue) {
    min(minValue);
    max(maxValue);
}

void Constraint::restLength(double value) {
    restLen = std::fabs(value);
}

void Constraint::breakPoint(double value) {
    mBreakPoint = value < 0 ? 0 : value;
}

void Constraint::solve() {}

void Constraint::render(DrawingContext& /*g*/) {}

void Constraint::solveConstraint(double /*target*/, double /*targetSquared*/) {}

void Constraint::onBreak() {}

void Constraint::onUnload() {}

// The assembly's removal disposes the constraint and may release the last reference to it, so
// nothing may touch this object once unload() has handed it over.
void Constraint::unload() {
    onUnload();
    if (parent != nullptr) {
        parent->removeConstraint(this, true);
    } else {
        // Not listed anywhere: there is nothing to leave, only references to let go.
        dispose();
    }
}

void Constraint::dispose() {
    parent = nullptr;
}

void Constraint::breakConstraint() {
    if (!unloadOnBreak) return;
    onBreak();
    unload();
}

}  // namespace keltoengine

/*
 * Offers the same constant placement lists in two ways: by level number, as a view to read, or by
 * a function per level that passes the list to a prop system. A further level needs its list, a
 * case in the switch and a function of its own.
 */
#include "game/SceneDisplay/PropCatalogue.hpp"

#include "game/SceneDisplay/PropLevels.hpp"
#include "game/SceneDisplay/PropSystem.hpp"

namespace rolvanes::game {

// The span points into the constant array and takes its length from it, so nothing is copied and
// the result stays valid for the whole run.
std::span<const PropPlacement> PropPlacements(int level) {
    switch (level) {
        case 0:
            return propLevels::pass0;
        case 1:
            return propLevels::pass1;
        case 2:
            return propLevels::pass2;
        case 3:
            return propLevels::pass3;
        case 4:
            return propLevels::pass4;
        case 5:
            return propLevels::pass5;
        case 6:
            return propLevels::pass6;
        case 7:
            return propLevels::pass7;
        case 8:
            return propLevels::pass8;
        case 9:
            return propLevels::pass9;
        case 10:
            return propLevels::pass10;
        case 11:
            return propLevels::pass11;
        // A negative level or one from 12 up gets an empty span, over which a loop does nothing.
        default:
            return {};
    }
}

void pass0Props(PropSystem& system) {
    system.AddProps(propLevels::pass0);
}
// The two equal fuel cans at 6163, 69 are both handed on; duplicates are not filtered here.
void pass1Props(PropSystem& system) {
    system.AddProps(propLevels::pass1);
}
void pass2Props(PropSystem& system) {
    system.AddProps(propLevels::pass2);
}
void pass3Props(PropSystem& system) {
    system.AddProps(propLevels::pass3);
}
void pass4Props(PropSystem& system) {
    system.AddProps(propLevels::pass4);
}
void pass5Props(PropSystem& system) {
    system.AddProps(propLevels::pass5);
}
void pass6Props(PropSystem& system) {
    system.AddProps(propLevels::pass6);
}
void pass7Props(PropSystem& system) {
    system.AddProps(propLevels::pass7);
}
void pass8Props(PropSystem& system) {
    system.AddProps(propLevels::pass8);
}
void pass9Props(PropSystem& system) {
    system.AddProps(propLevels::pass9);
}
void pass10Props(PropSystem& system) {
    system.AddProps(propLevels::pass10);
}
void pass11Props(PropSystem& system) {
    system.AddProps(propLevels::pass11);
}

}  // namespace rolvanes::game

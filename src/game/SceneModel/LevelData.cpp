/*
 * Picks a level's table by number and hands it out by reference, never as a copy.
 */
#include "game/SceneModel/LevelData.hpp"

#include "game/SceneModel/LevelTables.hpp"

namespace rolvanes::game {

const LevelData& levelData(int n) {
    using namespace tables;
    // Static, so the reference returned for -1 or 12 outlives the call; its number stays -1 and
    // its span is empty.
    static const LevelData empty{};
    switch (n) {
        case 0:
            return level0();
        case 1:
            return level1();
        case 2:
            return level2();
        case 3:
            return level3();
        case 4:
            return level4();
        case 5:
            return level5();
        case 6:
            return level6();
        case 7:
            return level7();
        case 8:
            return level8();
        case 9:
            return level9();
        case 10:
            return level10();
        case 11:
            return level11();
        default:
            return empty;
    }
}

}  // namespace rolvanes::game

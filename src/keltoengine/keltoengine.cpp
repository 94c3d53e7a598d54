// add_library wants a source at the point it is declared; the engine's real sources are added
// after it, from core.cmake, collide.cmake and features.cmake. Including the main header here
// keeps it compiling on its own, though the game includes the engine's headers one by one.
#include "keltoengine/keltoengine.hpp"

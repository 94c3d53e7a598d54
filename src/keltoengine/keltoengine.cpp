// add_library wants a source at the point it is declared; the engine's real sources are added
// after it, from core.cmake, collide.cmake and features.cmake.

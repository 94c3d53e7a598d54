# levels tests: the level tables, the level model and the moving surfaces.
rolvanes_test(game_levels
  SOURCES
    levels/LevelDataTest.cpp
    levels/LevelsFixture.cpp
    levels/SceneModelTest.cpp
    levels/MovingSurfaceTest.cpp
  LIBS rolvanes_game
)


# Counts every allocation of the program, so it runs on its own.
rolvanes_test(game_levels_alloc
  SOURCES
    levels/LevelsFixture.cpp
    levels/SteadyFrameAllocationTest.cpp
  LIBS rolvanes_game
)

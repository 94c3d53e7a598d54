# levels tests: the level tables, the level model and the moving surfaces.
rolvanes_test(game_levels
  SOURCES
    levels/LevelDataTest.cpp
    levels/LevelsFixture.cpp
    levels/SceneModelTest.cpp
    levels/MovingSurfaceTest.cpp
  LIBS rolvanes_game
)


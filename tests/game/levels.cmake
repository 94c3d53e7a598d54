# levels tests: the level tables, the level model and the moving surfaces.
rolvanes_test(game_levels
  SOURCES
    levels/LevelDataTest.cpp
  LIBS rolvanes_game
)

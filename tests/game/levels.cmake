# levels tests: the level tables, the level model and the moving surfaces.
rolvanes_test(game_levels
  SOURCES
    SceneModel/level_data_test.cpp
    SceneModel/LevelsFixture.cpp
    SceneModel/scene_model_test.cpp
    SceneModel/moving_surface_test.cpp
  LIBS rolvanes_game
)


# Counts every allocation of the program, so it runs on its own.
rolvanes_test(game_levels_alloc
  SOURCES
    SceneModel/LevelsFixture.cpp
    SceneModel/steady_frame_allocation_test.cpp
  LIBS rolvanes_game
)

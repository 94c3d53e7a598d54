# The levels: the level model, the moving surfaces, the level tables and their builders.
target_sources(rolvanes_game PRIVATE
  SceneModel/ClipDisplay.cpp
  SceneModel/LevelData.cpp
  SceneModel/LevelsEarly.cpp
  SceneModel/LevelsLate.cpp
)

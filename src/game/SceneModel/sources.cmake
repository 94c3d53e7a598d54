# The levels: the level model, the moving surfaces, the level tables and their builders.
target_sources(rolvanes_game PRIVATE
  SceneModel/ClipDisplay.cpp
  SceneModel/LevelData.cpp
  SceneModel/LevelDefinition.cpp
  SceneModel/LevelMedals.cpp
  SceneModel/LevelsEarly.cpp
  SceneModel/LevelsLate.cpp
  SceneModel/MovingSurface.cpp
  SceneModel/ShuttlingSurface.cpp
  SceneModel/SurfaceElevator.cpp
  SceneModel/SurfaceMove.cpp
  SceneModel/SurfaceGyral.cpp
  SceneModel/WorldAdapters.cpp
  SceneModel/SceneModel.cpp
  SceneModel/SceneModelBuild.cpp
  SceneModel/SceneModelTitles.cpp
)

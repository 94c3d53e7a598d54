# The scene display: backdrop, scenery tiles, props and their placement lists.
target_sources(rolvanes_game PRIVATE
  SceneDisplay/SceneDisplay.cpp
  SceneDisplay/Background.cpp
  SceneDisplay/SceneSystem.cpp
  SceneDisplay/SceneTitle.cpp
  SceneDisplay/PropSystem.cpp
  SceneDisplay/PropClip.cpp
  SceneDisplay/PropCatalogue.cpp
  Star.cpp
  Bomb.cpp
  Jerrican.cpp
)

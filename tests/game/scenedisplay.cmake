# The scene display: backdrop, scenery streaming, props and pickups.
rolvanes_test(scenedisplay_test
  SOURCES
    SceneDisplay/SceneDisplayFixture.cpp
    SceneDisplay/scenery_test.cpp
    SceneDisplay/props_test.cpp
    SceneDisplay/display_test.cpp
    SceneDisplay/catalogue_test.cpp
  LIBS rolvanes_game
)

# Counts every allocation of its program, so it runs alone.
rolvanes_test(scenedisplay_steady_frame_test
  SOURCES
    SceneDisplay/SceneDisplayFixture.cpp
    SceneDisplay/steady_frame_test.cpp
  LIBS rolvanes_game
)

# Every level with the real art, rendered; the pictures go to the build tree for a person to see.
rolvanes_test(scenedisplay_snapshot_test
  SOURCES
    SceneDisplay/SceneDisplayFixture.cpp
    SceneDisplay/snapshot_test.cpp
  LIBS rolvanes_game rolvanes_art rolvanes_render
)
target_compile_definitions(scenedisplay_snapshot_test
  PRIVATE ROLVANES_SNAPSHOT_DIR="${CMAKE_BINARY_DIR}/snapshots/scenedisplay")

# The scene display: backdrop, scenery streaming, props and pickups.
rolvanes_test(scenedisplay_test
  SOURCES
    scenedisplay/SceneDisplayFixture.cpp
    scenedisplay/scenery_test.cpp
    scenedisplay/props_test.cpp
    scenedisplay/display_test.cpp
    scenedisplay/catalogue_test.cpp
  LIBS rolvanes_game
)

# Counts every allocation of its program, so it runs alone.
rolvanes_test(scenedisplay_steady_frame_test
  SOURCES
    scenedisplay/SceneDisplayFixture.cpp
    scenedisplay/steady_frame_test.cpp
  LIBS rolvanes_game
)

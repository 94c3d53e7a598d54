# tank tests
rolvanes_test(game_tank
  SOURCES
    Tank/TankFixture.cpp
    Tank/tank_build_test.cpp
    Tank/tank_drive_test.cpp
    Tank/tank_check_test.cpp
  LIBS rolvanes_game rolvanes_art
)

# Counts every allocation of the program, so it runs on its own.
rolvanes_test(game_tank_alloc
  SOURCES
    Tank/TankFixture.cpp
    Tank/tank_allocation_test.cpp
  LIBS rolvanes_game rolvanes_art
)

# The tank as it is drawn, rendered; the pictures go to the build tree for a person to see.
rolvanes_test(game_tank_look
  SOURCES
    Tank/TankFixture.cpp
    Tank/tank_look_test.cpp
  LIBS rolvanes_game rolvanes_art rolvanes_render
)
target_compile_definitions(game_tank_look
  PRIVATE ROLVANES_SNAPSHOT_DIR="${CMAKE_BINARY_DIR}/snapshots/tank")

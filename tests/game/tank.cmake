# tank tests
rolvanes_test(game_tank
  SOURCES
    tank/TankFixture.cpp
    tank/TankBuildTest.cpp
    tank/TankDriveTest.cpp
    tank/TankCheckTest.cpp
  LIBS rolvanes_game rolvanes_art
)

# Counts every allocation of the program, so it runs on its own.
rolvanes_test(game_tank_alloc
  SOURCES
    tank/TankFixture.cpp
    tank/TankAllocationTest.cpp
  LIBS rolvanes_game rolvanes_art
)

# The tank as it is drawn, rendered; the pictures go to the build tree for a person to see.
rolvanes_test(game_tank_look
  SOURCES
    tank/TankFixture.cpp
    tank/TankLookTest.cpp
  LIBS rolvanes_game rolvanes_art rolvanes_render
)
target_compile_definitions(game_tank_look
  PRIVATE ROLVANES_SNAPSHOT_DIR="${CMAKE_BINARY_DIR}/snapshots/tank")

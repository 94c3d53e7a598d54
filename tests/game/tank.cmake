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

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

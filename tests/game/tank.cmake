# tank tests
rolvanes_test(game_tank
  SOURCES
    tank/TankFixture.cpp
    tank/TankBuildTest.cpp
    tank/TankDriveTest.cpp
    tank/TankCheckTest.cpp
  LIBS rolvanes_game rolvanes_art
)

# tank tests
rolvanes_test(game_tank
  SOURCES
    tank/TankFixture.cpp
    tank/TankBuildTest.cpp
  LIBS rolvanes_game rolvanes_art
)

# key state tests
rolvanes_test(game_keys
  SOURCES
    keys/SuperKeyTest.cpp
  LIBS rolvanes_game
)

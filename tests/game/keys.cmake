# key state tests
rolvanes_test(game_keys
  SOURCES
    Library/super_key_test.cpp
  LIBS rolvanes_game
)

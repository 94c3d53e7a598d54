# game shell tests
rolvanes_test(game_shell
  SOURCES
    ShellFixture.cpp
    MainFixture.cpp
    main_flow_test.cpp
    main_host_test.cpp
    flow_state_test.cpp
    sound_manager_test.cpp
    my_interface_test.cpp
    game_base_test.cpp
    main_art_test.cpp
  LIBS rolvanes_game rolvanes_art
)

# Counts every allocation of the program, so it runs on its own.
rolvanes_test(game_shell_alloc
  SOURCES
    ShellFixture.cpp
    MainFixture.cpp
    steady_frame_allocation_test.cpp
  LIBS rolvanes_game
)

# game shell tests
rolvanes_test(game_shell
  SOURCES
    shell/ShellFixture.cpp
    shell/MainFixture.cpp
    shell/MainFlowTest.cpp
    shell/MainHostTest.cpp
    shell/FlowStateTest.cpp
    shell/SoundManagerTest.cpp
    shell/MyInterfaceTest.cpp
    shell/GameBaseTest.cpp
    shell/MainArtTest.cpp
  LIBS rolvanes_game rolvanes_art
)

# Counts every allocation of the program, so it runs on its own.
rolvanes_test(game_shell_alloc
  SOURCES
    shell/ShellFixture.cpp
    shell/MainFixture.cpp
    shell/SteadyFrameAllocationTest.cpp
  LIBS rolvanes_game
)

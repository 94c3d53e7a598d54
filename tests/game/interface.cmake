# The user interface: screens, status bar and level clock, branding clips.
rolvanes_test(interface_test
  SOURCES
    Interface/InterfaceFixture.cpp
    Interface/screens_test.cpp
    Interface/state_bar_test.cpp
    Interface/branding_test.cpp
    Interface/main_flow_test.cpp
    Interface/snapshot_test.cpp
    Interface/layout_test.cpp
  LIBS rolvanes_game rolvanes_art rolvanes_render
)
# The screens' pictures, for a person to look at after a test run.
target_compile_definitions(interface_test
  PRIVATE ROLVANES_SNAPSHOT_DIR="${CMAKE_BINARY_DIR}/snapshots/interface")

# Counts every allocation of its program, so it runs alone.
rolvanes_test(interface_steady_frame_test
  SOURCES
    Interface/InterfaceFixture.cpp
    Interface/steady_frame_test.cpp
  LIBS rolvanes_game
)

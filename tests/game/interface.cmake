# The user interface: screens, status bar and level clock, branding clips.
rolvanes_test(interface_test
  SOURCES
    interface/InterfaceFixture.cpp
    interface/screens_test.cpp
    interface/state_bar_test.cpp
    interface/branding_test.cpp
    interface/main_flow_test.cpp
    interface/snapshot_test.cpp
    interface/layout_test.cpp
  LIBS rolvanes_game rolvanes_art rolvanes_render
)
# The screens' pictures, for a person to look at after a test run.
target_compile_definitions(interface_test
  PRIVATE ROLVANES_SNAPSHOT_DIR="${CMAKE_BINARY_DIR}/snapshots/interface")

# Counts every allocation of its program, so it runs alone.
rolvanes_test(interface_steady_frame_test
  SOURCES
    interface/InterfaceFixture.cpp
    interface/steady_frame_test.cpp
  LIBS rolvanes_game
)

# The user interface: screens, status bar and level clock, branding clips.
rolvanes_test(interface_test
  SOURCES
    interface/InterfaceFixture.cpp
    interface/screens_test.cpp
    interface/state_bar_test.cpp
    interface/branding_test.cpp
    interface/main_flow_test.cpp
  LIBS rolvanes_game rolvanes_art
)

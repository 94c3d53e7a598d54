# Engine collision tests: broad and narrow phase, reactions, constraints, whole worlds.
rolvanes_test(keltoengine_collide
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/collide/BroadPhaseTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/collide/NarrowPhaseTest.cpp
  LIBS keltoengine)

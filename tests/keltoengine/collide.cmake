# Engine collision tests: broad and narrow phase, reactions, constraints, whole worlds.
rolvanes_test(keltoengine_collide
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/collide/broad_phase_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/collide/constraint_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/collide/narrow_phase_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/collide/reaction_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/collide/reuse_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/collide/world_test.cpp
  LIBS keltoengine flat64_scene)

# Replaces the global allocation functions, so it runs as a program of its own.
rolvanes_test(keltoengine_collide_alloc
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/collide/allocation_test.cpp
  LIBS keltoengine flat64_scene)

# Worlds on threads of their own; also built alone under ThreadSanitizer by CI.
find_package(Threads REQUIRED)
rolvanes_test(keltoengine_threads
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/collide/two_worlds_test.cpp
  LIBS keltoengine flat64_scene Threads::Threads)

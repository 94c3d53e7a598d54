# Engine collision tests: broad and narrow phase, reactions, constraints, whole worlds.
rolvanes_test(keltoengine_collide
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/collide/BroadPhaseTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/collide/ConstraintTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/collide/NarrowPhaseTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/collide/ReactionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/collide/ReuseTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/collide/WorldTest.cpp
  LIBS keltoengine flat64_scene)

# Replaces the global allocation functions, so it runs as a program of its own.
rolvanes_test(keltoengine_collide_alloc
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/collide/AllocationTest.cpp
  LIBS keltoengine flat64_scene)

# Worlds on threads of their own; also built alone under ThreadSanitizer by CI.
find_package(Threads REQUIRED)
rolvanes_test(keltoengine_threads
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/collide/TwoWorldsTest.cpp
  LIBS keltoengine flat64_scene Threads::Threads)

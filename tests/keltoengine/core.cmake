# Engine core tests: geometry, particles and kinds, surfaces, assemblies, the world loop.
rolvanes_test(keltoengine_core
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/core/assembly_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/engine_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/geometry_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/particle_kinds_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/particle_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/solve_order_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/surface_test.cpp
  LIBS keltoengine)

# Replaces the global allocation functions, so it runs as a program of its own.
rolvanes_test(keltoengine_core_alloc
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/core/allocation_test.cpp
  LIBS keltoengine)

# Engine core tests: geometry, particles and kinds, surfaces, assemblies, the world loop.
rolvanes_test(keltoengine_core
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/core/AssemblyTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/EngineTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/GeometryTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/ParticleKindsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/ParticleTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/SolveOrderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/SurfaceTest.cpp
  LIBS keltoengine)

# Replaces the global allocation functions, so it runs as a program of its own.
rolvanes_test(keltoengine_core_alloc
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/core/AllocationTest.cpp
  LIBS keltoengine)

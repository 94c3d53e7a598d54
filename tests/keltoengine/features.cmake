# Engine feature tests: display attachers, containers, magnets, pointer dragging, fractal terrain,
# outline drawing.
rolvanes_test(keltoengine_features
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/features/AttacherTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/features/ContainerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/features/FractalTerrainTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/features/MagnetTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/features/OutlineTest.cpp
  LIBS keltoengine)

# Replaces the global allocation functions, so it runs as a program of its own.
rolvanes_test(keltoengine_features_alloc
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/features/AllocationTest.cpp
  LIBS keltoengine)

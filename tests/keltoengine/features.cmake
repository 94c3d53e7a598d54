# Engine feature tests: display attachers, containers, magnets, pointer dragging, fractal terrain.
rolvanes_test(keltoengine_features
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/features/AttacherTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/features/ContainerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/features/FractalTerrainTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/features/MagnetTest.cpp
  LIBS keltoengine)

# Engine feature tests: display attachers, containers, magnets, pointer dragging, fractal terrain,
# outline drawing.
rolvanes_test(keltoengine_features
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/features/attacher_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/features/container_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/features/fractal_terrain_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/features/magnet_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/features/outline_test.cpp
  LIBS keltoengine)

# Replaces the global allocation functions, so it runs as a program of its own.
rolvanes_test(keltoengine_features_alloc
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/features/allocation_test.cpp
  LIBS keltoengine)

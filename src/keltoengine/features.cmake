# Engine features: display attachers, containers, magnets, pointer dragging, fractal terrain.
target_sources(keltoengine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/containers/CircleContainer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/containers/WheelContainer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graphics/ConstraintAttacher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graphics/DisplayAttacher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graphics/DisplayAttacher2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graphics/DisplayAttacher3.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graphics/ParticleAttacher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graphics/SurfaceAttacher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graphics/WheelAttacher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/primitives/KeltoContainer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/primitives/Magnet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resources/FractalTerrain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resources/RandomSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utils/MouseAttacher.cpp
)

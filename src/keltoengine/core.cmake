# Engine core: vectors, geometry, particles, assemblies, the world loop, surfaces, materials.
target_sources(keltoengine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/core/KeltoObjectCollide.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/KeltoObjectConstraints.cpp
)

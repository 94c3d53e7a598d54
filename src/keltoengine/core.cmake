# Engine core: vectors, geometry, particles, assemblies, the world loop, surfaces, materials.
# KeltoObjectCollide.cpp and KeltoObjectConstraints.cpp belong to the collision side,
# KeltoObjectFeatures.cpp and KeltoEngineMice.cpp to the features side.
target_sources(keltoengine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/core/CollisionObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/EngineClock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/EventSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/KeltoEngine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/KeltoEngineMice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/KeltoObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/KeltoObjectCollide.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/KeltoObjectConstraints.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/KeltoObjectFeatures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/KeltoObjectGeometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/KeltoObjectStep.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/MyVector.cpp
  ${CMAKE_CURRENT_LIST_DIR}/materials/MaterialFactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/particles/CircleParticle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/particles/GuideParticle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/particles/PolygonParticle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/particles/WheelEdgeParticle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/particles/WheelParticle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/primitives/Particle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/primitives/Surface.cpp
  ${CMAKE_CURRENT_LIST_DIR}/surfaces/DynamicSurface.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utils/BoundingBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utils/Line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utils/MathEngine.cpp
)

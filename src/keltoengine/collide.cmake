# Engine collisions: broad and narrow phase, reactions, constraints.
target_sources(keltoengine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/collisions/CollisionReaction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/collisions/DetectionBroadPhase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/collisions/DetectionNarrowPhase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/collisions/ListCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/collisions/PushLog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/constraints/AngularConstraint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/constraints/SpringConstraint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/constraints/StickConstraint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/primitives/Constraint.cpp
)

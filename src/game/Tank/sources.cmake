# The tank: its physics model, controls and per-frame checks.
target_sources(rolvanes_game PRIVATE
  Tank/Tank.cpp
  Tank/TankCheck.cpp
  Tank/TankControls.cpp
  Tank/TankLook.cpp
  Tank/TankPose.cpp
)

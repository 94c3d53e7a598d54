# The game shell: flow, world frame, sound, host bridge.
target_sources(rolvanes_game PRIVATE
  Main.cpp
  MainFlow.cpp
  MainFlowState.cpp
  MainProgress.cpp
  RunFactory.cpp
  SoundManager.cpp
  MyInterface.cpp
  GameBase/GameBase.cpp
  Library/PlaceConversion.cpp
)
# The player's progress as a run sees it: records, the ghost, the level select.
target_sources(rolvanes_game PRIVATE
  Progress/GhostTank.cpp
  Progress/LevelSelect.cpp
  Progress/LevelSelectCustom.cpp
  Progress/RunProgress.cpp
  Progress/WatchBest.cpp
)

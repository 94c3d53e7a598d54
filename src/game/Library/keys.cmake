# The key state: held keys, single presses, and the service the tank listens to.
target_sources(rolvanes_game PRIVATE
  Library/MyKey.cpp
  Library/MyKeySingleDown.cpp
  Library/SuperKey.cpp
)

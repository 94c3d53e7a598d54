# levels tests: the level tables, the level model and the moving surfaces.
rolvanes_test(game_levels
  SOURCES
    levels/LevelDataTest.cpp
    levels/LevelsFixture.cpp
    levels/SceneModelTest.cpp
    levels/MovingSurfaceTest.cpp
  LIBS rolvanes_game
)

# The driving bot that finds the proof replays of tests/levels (run by hand, see its header).
add_executable(rolvanes_levelbot ${CMAKE_SOURCE_DIR}/tests/levels/LevelBot.cpp)
target_link_libraries(rolvanes_levelbot PRIVATE rolvanes_app)

# The proof that every level can be played: the real executable plays each level's replay.
rolvanes_test(levels_proof
  SOURCES ${CMAKE_SOURCE_DIR}/tests/levels/LevelProofTest.cpp
  LIBS nlohmann_json::nlohmann_json
)
target_compile_definitions(levels_proof PRIVATE
  ROLVANES_EXECUTABLE="$<TARGET_FILE:rolvanes>"
  ROLVANES_LEVEL_REPLAYS="${CMAKE_SOURCE_DIR}/tests/levels")
add_dependencies(levels_proof rolvanes)

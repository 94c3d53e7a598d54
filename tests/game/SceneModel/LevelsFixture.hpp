// A headless world for the level model: a fresh runtime context whose library holds stand-ins for
// the scene (GameScene with its three layers) and the decoration clips, the real world frame on
// a document clip on the stage, and a level model initialised on it.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "game/GameBase/GameBase.hpp"
#include "game/SceneModel/SceneModel.hpp"
#include "keltoengine/core/KeltoEngine.hpp"
#include "runtime/Context.hpp"
#include "runtime/MovieClip.hpp"

namespace levelstest {

// Registers GameScene and every decoration symbol the level model asks the library for.
void registerStandIns(runtime::Library& library);

// Whether the world's own lists (particles, surfaces, assemblies, constraints, attachers) hold
// the object, by identity.
bool inWorld(const keltoengine::KeltoEngine& world, const keltoengine::EngineObject* object);
// Everything in the world's lists.
std::size_t worldPopulation(const keltoengine::KeltoEngine& world);

class LevelModelTest : public testing::Test {
  protected:
    LevelModelTest();
    ~LevelModelTest() override;

    void build(int level);
    void frames(int n) { context.advanceFrames(n); }
    keltoengine::KeltoEngine& world() { return *model.Engine(); }

    runtime::Context context;
    std::shared_ptr<runtime::MovieClip> mainObject;
    rolvanes::game::GameBase gameBase;
    rolvanes::game::SceneModel model;
};

}  // namespace levelstest

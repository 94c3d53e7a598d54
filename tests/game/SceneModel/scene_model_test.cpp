// The level model: the world it sets up, each level built at its indices with its decorations,
// and nothing of a level left behind when it is replaced or cleared.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "LevelsFixture.hpp"
#include "game/SceneModel/ClipDisplay.hpp"
#include "game/SceneModel/LevelData.hpp"
#include "game/SceneModel/MovingSurface.hpp"
#include "game/SceneModel/SurfaceMove.hpp"
#include "keltoengine/constraints/SpringConstraint.hpp"
#include "keltoengine/graphics/DisplayAttacher.hpp"
#include "keltoengine/graphics/SurfaceAttacher.hpp"
#include "keltoengine/materials/MaterialFactory.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/particles/WheelParticle.hpp"
#include "keltoengine/primitives/Surface.hpp"
#include "keltoengine/resources/FractalTerrain.hpp"
#include "keltoengine/resources/RandomSource.hpp"
#include "keltoengine/surfaces/DynamicSurface.hpp"
#include "runtime/Graphics.hpp"
#include "runtime/Sprite.hpp"

namespace levelstest {
namespace {

using rolvanes::game::EntryKind;
using rolvanes::game::levelData;
using rolvanes::game::MovingSurface;

// No level is built here, so the stepping has to come from the initialised model alone.
TEST_F(LevelModelTest, TheWorldStepsOncePerFrameUnderGravityWithoutALevel) {
    auto probe = world().newCircleParticle(0, 0, 5);
    frames(3);
    // One Verlet step per frame with gravity 1: the speed grows by 1 each step.
    EXPECT_DOUBLE_EQ(probe->pos->y, 1 + 2 + 3);
    EXPECT_EQ(world().getReactionMode(), 1);
}

TEST_F(LevelModelTest, RegistersTheFourGroundMaterials) {
    struct Row {
        const char* key;
        double friction, bounce, traction;
        int colour;
    };
    for (const Row& row :
         {Row{"沙地", 2, 0.2, 0.5, 0xFFCC00}, Row{"冰面", 0, 0.4, 0.05, 0xFFFFFF},
          Row{"普通路面", 0.4, 1, 0.9, 0x333333}, Row{"助跑路面", 0.4, 1, 0.95, 0x33CC00}}) {
        auto m = keltoengine::MaterialFactory::getMaterial(row.key);
        // Ends the test on a missing key, because the lines below read through the result.
        ASSERT_TRUE(m) << row.key;
        EXPECT_EQ(m->friction(), row.friction) << row.key;
        EXPECT_EQ(m->bounce(), row.bounce) << row.key;
        EXPECT_EQ(m->traction(), row.traction) << row.key;
        EXPECT_EQ(m->color(), row.colour) << row.key;
    }
}

TEST_F(LevelModelTest, ADiscardedModelStopsStepping) {
    auto other = std::make_unique<rolvanes::game::SceneModel>();
    other->Initialize(gameBase);
    auto probe = other->Engine()->newCircleParticle(0, 0, 5);
    frames(1);
    EXPECT_EQ(probe->pos->y, 1);
    // Keeps the engine alive after the model is gone. Without it an unmoved probe could merely
    // mean that its world had been destroyed, not that the stepping had stopped.
    auto keep = other->Engine();
    other.reset();
    frames(2);
    // Two more steps would have taken the probe to 1 + 2 + 3 = 6.
    EXPECT_EQ(probe->pos->y, 1);
}

// Decorations per level: clips, and how many of them a moving surface binds itself.
struct Decorations {
    // The expected length of both particleTitles and attachers, which run in parallel.
    int clips;
    // How many of those attacher slots are null, because the platform holds the binding for its
    // clip itself. Level 8 has 20 clips and 5 null slots, so 15 attachers belong to the model.
    int platforms;
};
// Levels not listed here are expected to have no decorations at all; the test falls back to {0, 0}
// for them.
const std::map<int, Decorations> decorations = {
    {3, {17, 0}}, {4, {1, 0}}, {7, {20, 0}}, {8, {20, 5}}, {9, {2, 2}}, {10, {5, 5}}, {11, {10, 1}},
};

class EveryLevel : public LevelModelTest, public testing::WithParamInterface<int> {};

// Object i must come from entry i of the level data, so the kind of the entry decides which type
// and which properties are checked. A cast to the wrong type gives null and ends the test for that
// level.
TEST_P(EveryLevel, BuildsEachEntryAtItsIndexIntoTheWorld) {
    const int n = GetParam();
    build(n);
    const auto& entries = levelData(n).entries;
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(model.keltoObjs.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        const auto& object = model.keltoObjs[i];
        ASSERT_TRUE(object) << i;
        switch (e.kind) {
            case EntryKind::Surface: {
                auto s = std::dynamic_pointer_cast<keltoengine::Surface>(object);
                ASSERT_TRUE(s) << i;
                EXPECT_EQ(s->vectorA->x, e.a.x) << i;
                EXPECT_EQ(s->radius, e.radius) << i;
                EXPECT_TRUE(inWorld(world(), s.get())) << i;
                break;
            }
            case EntryKind::Disc:
            case EntryKind::RopeParticle: {
                auto c = std::dynamic_pointer_cast<keltoengine::CircleParticle>(object);
                ASSERT_TRUE(c) << i;
                EXPECT_FALSE(c->isWheel()) << i;
                // A disc is static whatever its entry says, while a rope particle is static only
                // if its entry is marked fixed.
                EXPECT_EQ(c->isStatic(), e.kind == EntryKind::Disc || e.fixed) << i;
                EXPECT_TRUE(inWorld(world(), c.get())) << i;
                break;
            }
            case EntryKind::Ball: {
                auto w = std::dynamic_pointer_cast<keltoengine::WheelParticle>(object);
                ASSERT_TRUE(w) << i;
                EXPECT_FALSE(w->isStatic()) << i;
                EXPECT_TRUE(inWorld(world(), w.get())) << i;
                break;
            }
            case EntryKind::RopeLink:
                ASSERT_TRUE(std::dynamic_pointer_cast<keltoengine::SpringConstraint>(object));
                EXPECT_TRUE(inWorld(world(), object.get())) << i;
                break;
            case EntryKind::Terrain: {
                auto t = std::dynamic_pointer_cast<keltoengine::FractalTerrain>(object);
                ASSERT_TRUE(t) << i;
                // Each terrain is one entry and one object in the list, but it owns 32 surfaces of
                // its own.
                EXPECT_EQ(t->surfaces.size(), 32u) << i;
                EXPECT_TRUE(inWorld(world(), t.get())) << i;
                break;
            }
            case EntryKind::Elevator:
            case EntryKind::Mover:
            case EntryKind::Gyral: {
                auto m = std::dynamic_pointer_cast<MovingSurface>(object);
                ASSERT_TRUE(m) << i;
                // A platform is found in the world through its parts, so the surface and the first
                // particle are looked up rather than the platform object.
                EXPECT_TRUE(inWorld(world(), m->surface().get())) << i;
                EXPECT_TRUE(inWorld(world(), m->particleA.get())) << i;
                EXPECT_TRUE(m->binding()) << "every platform gets its clip " << i;
                break;
            }
        }
        // Entries without a material give a null key and are skipped. The inner cast also passes
        // over objects that are not collision objects and so have no material to compare.
        if (const char* key = rolvanes::game::materialKey(e.material)) {
            if (auto c = std::dynamic_pointer_cast<keltoengine::CollisionObject>(object)) {
                EXPECT_EQ(c->getMaterial().value_or(""), key) << i;
            }
        }
    }

    const auto it = decorations.find(n);
    const Decorations want = it == decorations.end() ? Decorations{0, 0} : it->second;
    EXPECT_EQ(model.particleTitles.size(), static_cast<std::size_t>(want.clips));
    ASSERT_EQ(model.attachers.size(), static_cast<std::size_t>(want.clips));
    // A null attacher is legitimate only for a clip that a platform binds itself, so the nulls are
    // counted and compared with the table instead of being rejected one by one.
    int empty = 0;
    for (std::size_t i = 0; i < model.attachers.size(); ++i) {
        EXPECT_TRUE(model.particleTitles[i]->parent()) << i;
        if (!model.attachers[i]) ++empty;
    }
    EXPECT_EQ(empty, want.platforms);
    // Shuttles are drawn in front of the tank (they can carry it threaded on them), the other
    // platforms behind it.
    for (const auto& object : model.keltoObjs) {
        auto m = std::dynamic_pointer_cast<MovingSurface>(object);
        if (!m) continue;
        const bool shuttle =
            static_cast<bool>(std::dynamic_pointer_cast<rolvanes::game::SurfaceMove>(m));
        const auto& layer = shuttle ? gameBase.GameSceneLayer2() : gameBase.GameSceneLayer0();
        // The binding holds a display wrapper, not the sprite, so the sprite has to be fetched
        // from it before its parent layer can be compared.
        auto clip = std::dynamic_pointer_cast<rolvanes::game::ClipDisplay>(m->binding()->disp);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->display()->parent(), layer.get()) << "level " << n;
    }
}

TEST_P(EveryLevel, UpdateAndClearLeaveNothingOfThePreviousLevel) {
    const int n = GetParam();
    build(n);
    // Holding shared pointers keeps the old objects alive, so no object of the next level can be
    // allocated at an old address and be mistaken for a leftover when inWorld compares.
    std::vector<std::shared_ptr<keltoengine::EngineObject>> old;
    for (const auto& object : model.keltoObjs) {
        old.push_back(object);
        // Platforms and terrains bring parts that are not in keltoObjs themselves; they are added
        // here so that a part left behind is noticed too.
        if (auto m = std::dynamic_pointer_cast<MovingSurface>(object)) {
            old.push_back(m->surface());
            old.push_back(m->particleA);
            old.push_back(m->particleB);
            old.push_back(m->binding());
        }
        if (auto t = std::dynamic_pointer_cast<keltoengine::FractalTerrain>(object))
            old.insert(old.end(), t->surfaces.begin(), t->surfaces.end());
    }
    for (const auto& attacher : model.attachers) old.push_back(attacher);
    // A copy, since Update refills the model's own list with the clips of the next level.
    const auto oldClips = model.particleTitles;
    frames(2);

    // Adding 5 modulo 12 gives a valid level that is never the same one: 2 leads to 7, and 10
    // wraps round to 3.
    gameBase.PassNumber((n + 5) % 12);
    model.Update();
    for (const auto& object : old) {
        // The list holds the null attachers of platform clips as well, which have nothing to look
        // for.
        if (object) {
            EXPECT_FALSE(inWorld(world(), object.get()));
        }
    }
    for (const auto& clip : oldClips) EXPECT_FALSE(clip->parent());
    EXPECT_EQ(model.keltoObjs.size(), levelData((n + 5) % 12).entries.size());

    model.Clear();
    EXPECT_TRUE(model.keltoObjs.empty());
    EXPECT_TRUE(model.particleTitles.empty());
    EXPECT_TRUE(model.attachers.empty());
    EXPECT_EQ(worldPopulation(world()), 0u);
    // Both layers that take decorations must be empty too: clips live on the display list, which
    // the world's population does not cover.
    EXPECT_EQ(gameBase.GameSceneLayer0()->numChildren(), 0);
    EXPECT_EQ(gameBase.GameSceneLayer2()->numChildren(), 0);
    // The world goes on stepping after the level has gone.
    auto probe = world().newCircleParticle(0, 0, 5);
    frames(1);
    EXPECT_EQ(probe->pos->y, 1);
}

// The end of Range is excluded, so this runs levels 0 to 11.
INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, testing::Range(0, 12));

// The two numbers lie just outside the valid range of 0 to 11. Clear is then called with nothing
// built, which must work as well.
TEST_F(LevelModelTest, OtherLevelNumbersBuildNothing) {
    for (int n : {-1, 12}) {
        build(n);
        EXPECT_TRUE(model.keltoObjs.empty());
        EXPECT_EQ(worldPopulation(world()), 0u);
        model.Clear();
    }
}

TEST_F(LevelModelTest, MaterialsMassAndFrictionAsTheLevelsSetThem) {
    build(0);
    // The indices in this test are positions in the level data, and the static casts do not check
    // the type. If entries are inserted or reordered, these numbers must be moved along with them.
    auto wall = std::static_pointer_cast<keltoengine::Surface>(model.keltoObjs[0]);
    // This entry has no material, so the three values that follow are the surface's own and not
    // taken from the registry.
    EXPECT_FALSE(wall->getMaterial());
    EXPECT_EQ(wall->friction, 0);
    EXPECT_EQ(wall->bounce, 0.5);
    EXPECT_EQ(wall->traction, 1);
    auto ice = std::static_pointer_cast<keltoengine::Surface>(model.keltoObjs[21]);
    EXPECT_EQ(ice->traction, 0.05);
    EXPECT_EQ(ice->vectorA->x, 6000);

    gameBase.PassNumber(4);
    model.Update();
    auto big = std::static_pointer_cast<keltoengine::WheelParticle>(model.keltoObjs[4]);
    EXPECT_EQ(big->radius, 200);
    EXPECT_EQ(big->mass(), 5);
    EXPECT_EQ(big->traction, 0.95);
    // The clip is scaled to the ball: twice the radius of 200.
    EXPECT_EQ(model.particleTitles[0]->width(), 400);

    gameBase.PassNumber(6);
    model.Update();
    // Level 6 has sand terrains with friction 2 at the first four indices and an ice one with
    // friction 0 at index 25.
    for (int i : {2, 3, 4, 10, 25}) {
        auto t = std::static_pointer_cast<keltoengine::FractalTerrain>(model.keltoObjs[i]);
        for (const auto& s : t->surfaces) EXPECT_EQ(s->friction, i == 25 ? 0 : 2) << i;
    }
}

// The big snowball is wider than the gap it is dropped over: it comes to rest wedged in it.
TEST_F(LevelModelTest, TheBigBallCannotDropThroughEitherGap) {
    build(4);
    auto big = std::static_pointer_cast<keltoengine::WheelParticle>(model.keltoObjs[4]);
    frames(150);
    // y grows downwards, so staying below 250 in value means that the ball has not fallen through
    // after five seconds.
    EXPECT_LT(big->pos->y, 250);
    EXPECT_GT(big->pos->x, 1700);
    EXPECT_LT(big->pos->x, 2100);
}

TEST_F(LevelModelTest, Level6TerrainTakesANewShapeWithADifferentSeedBetweenTheSameEnds) {
    // The seed has to be set before the build, because the terrain draws its random heights while
    // it is being made. The heights are copied out as numbers, so they outlive the Clear at the
    // end.
    auto shape = [&](std::uint64_t seed) {
        keltoengine::RandomSource::setDefaultSource(
            std::make_shared<keltoengine::SeededRandomSource>(seed));
        build(6);
        auto t = std::static_pointer_cast<keltoengine::FractalTerrain>(model.keltoObjs[2]);
        std::vector<double> ys;
        for (const auto& p : t->surfacePoints) ys.push_back(p->y);
        EXPECT_EQ(t->surfacePoints.front()->x, 1280);
        EXPECT_EQ(t->surfacePoints.back()->y, 100);
        model.Clear();
        return ys;
    };
    const auto a = shape(1);
    const auto b = shape(2);
    // Repeating seed 1 after seed 2 shows that the shape depends on the seed alone and not on what
    // was built in between.
    const auto again = shape(1);
    // Takes the seeded source away again, so that later tests do not inherit its fixed sequence.
    keltoengine::RandomSource::setDefaultSource(nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, again);
    EXPECT_EQ(a.front(), b.front());
    EXPECT_EQ(a.back(), b.back());
}

// Counts only LineTo commands, so moves and line styles do not matter and the result is the number
// of rope segments drawn.
int lineCount(const runtime::Sprite& layer) {
    int lines = 0;
    for (const auto& c : layer.graphics().drawing().commands())
        lines += c.op == runtime::GraphicsOp::LineTo;
    return lines;
}

TEST_F(LevelModelTest, Level7DrawsItsRopeOnceOneSecondAfterTheBuild) {
    build(7);
    const auto& layer = model.ropeLayer();
    EXPECT_EQ(layer->parent(), gameBase.GameSceneLayer0().get());
    // One frame short of the second: at 30 frames a second the drawing is due on the 30th.
    frames(29);
    EXPECT_EQ(lineCount(*layer), 0);
    frames(1);
    // Twenty rope particles, at indices 28 to 47, are joined by 19 segments.
    EXPECT_EQ(lineCount(*layer), 19);
    EXPECT_FALSE(model.ropeDrawingPending());
    const auto drawn = layer->graphics().drawing().commands().size();
    // Two further seconds, enough for a repeating timer to have drawn twice more.
    frames(60);
    EXPECT_EQ(layer->graphics().drawing().commands().size(), drawn);

    // The rope hangs from five static particles and sags between them, but holds.
    for (int i = 28; i < 48; ++i) {
        auto p = std::static_pointer_cast<keltoengine::CircleParticle>(model.keltoObjs[i]);
        EXPECT_LT(p->pos->y, 400) << i;
    }

    model.Clear();
    EXPECT_FALSE(layer->parent());
    // Clear wipes the drawing as well as taking the layer off its parent, so the old rope cannot
    // reappear with a later level.
    EXPECT_EQ(lineCount(*layer), 0);
}

TEST_F(LevelModelTest, Level7ClearedWithinTheSecondDrawsNoRope) {
    build(7);
    // Half of the delay, so the drawing is still pending when the level changes.
    frames(15);
    gameBase.PassNumber(8);
    model.Update();
    // Runs well past the moment when the rope would have been drawn, so a timer that survived the
    // change would show up as lines.
    frames(60);
    EXPECT_FALSE(model.ropeDrawingPending());
    EXPECT_FALSE(model.ropeLayer()->parent());
    EXPECT_EQ(lineCount(*model.ropeLayer()), 0);
}

}  // namespace
}  // namespace levelstest

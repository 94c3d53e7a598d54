// The scenery of the levels: cut into pieces the way the scene display lays them out, and drawn
// where the ground is solid — looked at in rendered frames, column by column, against the level
// tables the physics is built from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/Art.hpp"
#include "art/ArtParts.hpp"
#include "game/SceneModel/LevelData.hpp"
#include "keltoengine/core/MyVector.hpp"
#include "keltoengine/resources/FractalTerrain.hpp"
#include "keltoengine/resources/RandomSource.hpp"
#include "render/Renderer.hpp"
#include "runtime/Runtime.hpp"

namespace {

using rolvanes::game::EntryKind;
using rolvanes::game::LevelData;

constexpr int kSentinel = 0xFF00FF;  // no scenery colour is this

// The top of the solid ground at x straight from the table: the highest point over x of any
// capsule (segment thickened by its radius) or disc. Nothing there: a gap.
bool solidTop(const LevelData& level, double x, double& top) {
    bool any = false;
    for (const auto& e : level.entries) {
        if (e.kind != EntryKind::Surface && e.kind != EntryKind::Disc) continue;
        const double bx = e.kind == EntryKind::Disc ? e.a.x : e.b.x;
        const double by = e.kind == EntryKind::Disc ? e.a.y : e.b.y;
        const double len = std::hypot(bx - e.a.x, by - e.a.y);
        const int steps = std::max(1, static_cast<int>(len));
        for (int i = 0; i <= steps; ++i) {
            const double px = e.a.x + (bx - e.a.x) * i / steps;
            const double py = e.a.y + (by - e.a.y) * i / steps;
            const double dx = x - px;
            if (std::fabs(dx) > e.radius) continue;
            const double t = py - std::sqrt(e.radius * e.radius - dx * dx);
            top = any ? std::min(top, t) : t;
            any = true;
        }
    }
    return any;
}

// Where the drawn random crust of level 6 may differ from its chord.
bool nearTerrain(const LevelData& level, double x) {
    for (const auto& e : level.entries) {
        if (e.kind == EntryKind::Terrain && x > std::min(e.a.x, e.b.x) - 40 &&
            x < std::max(e.a.x, e.b.x) + 40)
            return true;
    }
    return false;
}

// A tile's width as the scene display counts it: without the piece's bleed, which reaches on
// under the next tile.
double stretch(runtime::Sprite& tile) {
    auto piece = std::static_pointer_cast<runtime::DisplayObjectContainer>(tile.getChildAt(0));
    const auto bleed = piece->getChildByName("bleed");
    if (!bleed) return tile.width();
    piece->removeChild(bleed);
    const double w = tile.width();
    piece->addChild(bleed);
    return w;
}

class Scenery : public ::testing::Test {
  protected:
    Scenery() { rolvanes::art::registerAll(context.library()); }

    // The level's pieces as the scene display lays them out: end to end from x 0, each tile's
    // origin on the stage's bottom edge, each piece at y 0 of its tile.
    std::shared_ptr<runtime::Sprite> layOut(int level, std::vector<double>& widths) {
        auto pass = context.library().createClip("Pass" + std::to_string(level));
        std::vector<std::shared_ptr<runtime::DisplayObject>> pieces(pass->children().begin(),
                                                                    pass->children().end());
        auto scene = std::make_shared<runtime::Sprite>();
        double x = 0;
        for (auto& piece : pieces) {
            auto tile = std::make_shared<runtime::Sprite>();
            piece->y = 0;
            // Only the ground is measured against the solid ground; what stands on it is not.
            if (auto container =
                    std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(piece)) {
                if (auto decor = container->getChildByName("decor")) decor->visible = false;
            }
            tile->addChild(piece);
            tile->x = x;
            tile->y = 480;
            widths.push_back(stretch(*tile));
            x += widths.back();
            scene->addChild(tile);
        }
        return scene;
    }

    runtime::Context context;
};

TEST_F(Scenery, EveryLevelIsCutIntoPiecesTheSceneCanLayEndToEnd) {
    for (int level = 0; level < rolvanes::game::levelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        std::vector<double> widths;
        layOut(level, widths);
        ASSERT_GE(widths.size(), 5u);
        for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(widths[static_cast<size_t>(i)], 160.0) << i;
        double total = 0;
        for (size_t i = 0; i < widths.size(); ++i) {
            total += widths[i];
            // Six tiles at most are shown: any five neighbours must span the stage and more.
            if (i >= 4) {
                double five = 0;
                for (size_t k = i - 4; k <= i; ++k) five += widths[k];
                EXPECT_GE(five, 720.0) << "pieces " << i - 4 << " to " << i;
            }
        }
        EXPECT_GE(total, std::max(12800.0, rolvanes::game::levelData(level).endX));
    }
}

TEST_F(Scenery, TheDrawnGroundLiesOnTheSolidGround) {
    rolvanes::render::Renderer renderer(640, 480);
    renderer.setBackground(kSentinel);
    for (int level = 0; level < rolvanes::game::levelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const LevelData& data = rolvanes::game::levelData(level);
        std::vector<double> widths;
        auto scene = layOut(level, widths);
        int checked = 0, wrong = 0;
        for (double offset = 0; offset <= 12160; offset += 640) {
            scene->x = -offset;
            renderer.render(*scene);
            for (int px = 4; px < 640; px += 12) {
                const double x = offset + px;
                if (nearTerrain(data, x)) continue;
                int drawn = 480;  // the first row from the top that shows scenery
                for (int y = 0; y < 480; ++y) {
                    if ((renderer.pixel(px, y) & 0xFFFFFF) !=
                        static_cast<std::uint32_t>(kSentinel)) {
                        drawn = y;
                        break;
                    }
                }
                // Near the steep sides of a cap a pixel across is many pixels down, so the
                // drawn top is held to the solid tops of the few columns around it.
                double lo = 480, hi = 0;
                bool anySolid = false;
                for (double dx = -4; dx <= 4; dx += 2) {
                    double top = 480;
                    const bool solid = solidTop(data, x + dx, top) && top < 478;
                    anySolid = anySolid || solid;
                    lo = std::min(lo, solid ? top : 480.0);
                    hi = std::max(hi, solid ? top : 480.0);
                }
                ++checked;
                if (!anySolid) {
                    // A gap: nothing drawn down to the bottom of the stage.
                    if (drawn < 476) {
                        ++wrong;
                        ADD_FAILURE()
                            << "x " << x << ": ground drawn at y " << drawn << " over a gap";
                    }
                } else if (drawn < lo - 3 || drawn > hi + 2) {
                    ++wrong;
                    ADD_FAILURE() << "x " << x << ": drawn top y " << drawn << ", solid top y from "
                                  << lo << " to " << hi;
                }
                if (wrong > 5) return;  // one level's worth of messages is enough to see why
            }
        }
        EXPECT_GT(checked, 700);  // every level is looked at along its whole length
    }
}

// Below a hump's rim there is only earth: no rim of its own or of a neighbour, no road running
// on inside it. Down the middle column of every hump the colour only shades smoothly.
TEST_F(Scenery, AHumpIsEarthBeneathItsRim) {
    rolvanes::render::Renderer renderer(640, 480);
    renderer.setBackground(kSentinel);
    int humps = 0;
    for (int level = 0; level < rolvanes::game::levelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const LevelData& data = rolvanes::game::levelData(level);
        std::vector<double> widths;
        auto scene = layOut(level, widths);
        for (const auto& e : data.entries) {
            if (e.kind != EntryKind::Disc || e.a.y - e.radius > 440) continue;
            double top = 0;
            if (!solidTop(data, e.a.x, top) || top < e.a.y - e.radius - 1) continue;  // buried
            ++humps;
            scene->x = 320 - e.a.x;
            renderer.render(*scene);
            auto channel = [&](int y, int shift) {
                return static_cast<int>((renderer.pixel(320, y) >> shift) & 0xFF);
            };
            for (int y = static_cast<int>(top) + 20; y < 476; ++y) {
                int jump = 0;
                for (int shift : {0, 8, 16})
                    jump = std::max(jump, std::abs(channel(y + 1, shift) - channel(y, shift)));
                EXPECT_LE(jump, 6) << "hump at x " << e.a.x << ": an edge at y " << y;
                if (jump > 6) break;
            }
        }
    }
    EXPECT_GT(humps, 10);
}

// A sunken terrain piece's crust is new at every build; its picture lies where the crust lies on
// average, so the wheels neither sink into it nor float above it for long.
TEST_F(Scenery, ASunkenCrustIsDrawnWhereItLiesOnAverage) {
    rolvanes::render::Renderer renderer(640, 480);
    renderer.setBackground(kSentinel);
    int pieces = 0;
    for (int level = 0; level < rolvanes::game::levelCount; ++level) {
        const LevelData& data = rolvanes::game::levelData(level);
        for (const auto& e : data.entries) {
            if (e.kind != EntryKind::Terrain || e.displacement >= 0) continue;
            SCOPED_TRACE("level " + std::to_string(level) + " terrain at x " +
                         std::to_string(e.a.x));
            ++pieces;
            std::vector<double> xs;
            for (double t = 0.1; t < 0.95; t += 0.1) xs.push_back(e.a.x + (e.b.x - e.a.x) * t);
            std::vector<double> mean(xs.size(), 0);
            constexpr int builds = 40;
            for (int seed = 1; seed <= builds; ++seed) {
                keltoengine::SeededRandomSource random(static_cast<std::uint64_t>(seed));
                keltoengine::FractalTerrain crust(
                    std::make_shared<keltoengine::MyVector>(e.a.x, e.a.y),
                    std::make_shared<keltoengine::MyVector>(e.b.x, e.b.y), e.displacement,
                    rolvanes::game::terrainRoughness, rolvanes::game::terrainLevels, e.radius,
                    nullptr, true, &random);
                for (std::size_t i = 0; i < xs.size(); ++i) {
                    double top = 1e9;
                    const auto& pts = crust.surfacePoints;
                    for (std::size_t k = 1; k < pts.size(); ++k) {
                        const auto& p = *pts[k - 1];
                        const auto& q = *pts[k];
                        if (xs[i] < std::min(p.x, q.x) || xs[i] > std::max(p.x, q.x)) continue;
                        const double y = p.y + (q.y - p.y) * (xs[i] - p.x) / (q.x - p.x);
                        top = std::min(top, y - e.radius);
                    }
                    mean[i] += top / builds;
                }
            }
            std::vector<double> widths;
            auto scene = layOut(level, widths);
            for (std::size_t i = 0; i < xs.size(); ++i) {
                scene->x = 320 - xs[i];
                renderer.render(*scene);
                int drawn = 480;
                for (int y = 0; y < 480; ++y) {
                    if ((renderer.pixel(320, y) & 0xFFFFFF) !=
                        static_cast<std::uint32_t>(kSentinel)) {
                        drawn = y;
                        break;
                    }
                }
                EXPECT_NEAR(drawn, mean[i], 6) << "at x " << xs[i];
            }
        }
    }
    EXPECT_GT(pieces, 0);
}

}  // namespace

namespace {

// Vertical hairlines in the earth: a column unlike both its neighbours where they agree.
int seamColumns(const rolvanes::render::Renderer& renderer, int width, int row) {
    auto channel = [&](int x, int shift) {
        return static_cast<int>((renderer.pixel(x, row) >> shift) & 0xFF);
    };
    auto differ = [&](int a, int b, int by) {
        int d = 0;
        for (int shift : {0, 8, 16}) d += std::abs(channel(a, shift) - channel(b, shift));
        return d > by;
    };
    int seams = 0;
    for (int x = 1; x + 1 < width; ++x) {
        if ((renderer.pixel(x, row) & 0xFFFFFF) == static_cast<std::uint32_t>(kSentinel)) continue;
        if (!differ(x - 1, x + 1, 2) && differ(x, x - 1, 5) && differ(x, x + 1, 5)) ++seams;
    }
    return seams;
}

}  // namespace

// Pieces, and the banks of neighbouring surfaces within a piece, meet at fractional pixels once
// the scene scrolls or the window scales the stage; no faint line of sky may show through the
// earth where they meet, at any window size, still or scrolling.
TEST_F(Scenery, TheEarthShowsNoSeamsAtAnyWindowSize) {
    const std::pair<int, int> sizes[] = {{640, 480},  {800, 600},  {1200, 600}, {960, 720},
                                         {1000, 750}, {1366, 768}, {1920, 1080}};
    for (int level : {0, 3, 4}) {
        std::vector<double> widths;
        auto scene = layOut(level, widths);
        for (const auto& [w, h] : sizes) {
            rolvanes::render::Renderer renderer(w, h);
            renderer.setBackground(kSentinel);
            for (double offset : {0.0, 37.3, 613.7}) {
                SCOPED_TRACE(testing::Message() << "level " << level << ", " << w << " x " << h
                                                << ", scene at " << -offset);
                // Held still long enough for the renderer to keep the pieces as pixels, then
                // sliding as the scene scrolls.
                for (int frame = 0; frame < 8; ++frame) {
                    scene->x = -offset - (frame < 4 ? 0 : (frame - 3) * 2.3);
                    renderer.render(*scene);
                }
                for (double y : {430.0, 455.0, 470.0}) {
                    EXPECT_EQ(seamColumns(renderer, w, static_cast<int>(y * h / 480)), 0)
                        << "row " << y;
                }
            }
        }
    }
}

// The wall that closes each level at x 0 is not drawn (nothing is, left of the scenery's start),
// so no line of its outline may stand alone down the screen's left edge above the ground.
TEST_F(Scenery, NothingStandsAloneDownTheLeftEdgeAtALevelsStart) {
    rolvanes::render::Renderer renderer(640, 480);
    renderer.setBackground(kSentinel);
    for (int level = 0; level < rolvanes::game::levelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        std::vector<double> widths;
        auto scene = layOut(level, widths);
        renderer.render(*scene);
        double top = 480;
        solidTop(rolvanes::game::levelData(level), 2, top);
        int drawn = 0;
        for (int y = 0; y < static_cast<int>(top) - 4; ++y)
            drawn += (renderer.pixel(0, y) & 0xFFFFFF) != static_cast<std::uint32_t>(kSentinel);
        EXPECT_EQ(drawn, 0) << "above the ground's top at y " << top;
    }
}

// The pieces laid end to end look like the ground drawn whole: no line of earth across the road,
// of sky across the earth, or of any layer through the one above it, where two pieces meet,
// still at any window size (the pictures at rest are rasterised exactly where they stand).
TEST_F(Scenery, PiecesMeetLikeTheGroundDrawnWhole) {
    const std::pair<int, int> sizes[] = {{640, 480}, {1200, 600}, {1366, 768}, {1920, 1080}};
    for (int level = 0; level < rolvanes::game::levelCount; ++level) {
        std::vector<double> widths;
        auto scene = layOut(level, widths);
        auto whole = std::make_shared<runtime::Sprite>();
        whole->graphics().setDrawing(rolvanes::art::wholeGround(level));
        whole->y = 480;
        for (const auto& [w, h] : sizes) {
            rolvanes::render::Renderer split(w, h), drawnWhole(w, h);
            split.setBackground(kSentinel);
            drawnWhole.setBackground(kSentinel);
            drawnWhole.setRasterCache(false);
            for (double offset : {0.37, 880.0, 1003.3, 10650.6}) {
                SCOPED_TRACE(testing::Message() << "level " << level << ", " << w << " x " << h
                                                << ", scene at " << -offset);
                scene->x = whole->x = -offset;
                for (int frame = 0; frame < 4; ++frame) split.render(*scene);
                drawnWhole.render(*whole);
                auto sky = [&](int x, int y) {
                    return (drawnWhole.pixel(x, y) & 0xFFFFFF) ==
                           static_cast<std::uint32_t>(kSentinel);
                };
                // An edge of the ground drawn whole runs through the pixel.
                auto alongAnEdge = [&](int x, int y) {
                    for (const auto& [dx, dy] : {std::pair{0, -1}, {0, 1}, {-1, 0}, {1, 0}}) {
                        for (int shift : {0, 8, 16}) {
                            const int a = (drawnWhole.pixel(x, y) >> shift) & 0xFF;
                            const int b = (drawnWhole.pixel(x + dx, y + dy) >> shift) & 0xFF;
                            if (std::abs(a - b) > 12) return true;
                        }
                    }
                    return false;
                };
                double join = 0;
                int worst = 0, worstX = 0, worstY = 0;
                for (double width : widths) {
                    join += width;
                    const int cx = static_cast<int>((join - offset) * w / 640);
                    if (cx < 4 || cx > w - 5) continue;
                    for (int x = cx - 3; x <= cx + 3; ++x) {
                        for (int y = 1; y + 1 < h; ++y) {
                            // Where the pieces overlap, the antialiased rims of the ground's own
                            // edges (the outline, the kerb) may be drawn by both, a shade
                            // bolder: not a seam, which runs through smooth ground.
                            if (sky(x, y) || sky(x, y - 1) || sky(x, y + 1) ||
                                alongAnEdge(x, y))
                                continue;
                            for (int shift : {0, 8, 16}) {
                                const int d =
                                    std::abs(static_cast<int>((split.pixel(x, y) >> shift) & 0xFF) -
                                             static_cast<int>((drawnWhole.pixel(x, y) >> shift) & 0xFF));
                                if (d > worst) worst = d, worstX = x, worstY = y;
                            }
                        }
                    }
                }
                EXPECT_LE(worst, 6) << "at device pixel " << worstX << ", " << worstY;
            }
        }
    }
}

// The scenery of the levels: cut into pieces the way the scene display lays them out, and drawn
// where the ground is solid — looked at in rendered frames, column by column, against the level
// tables the physics is built from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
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
                            if (sky(x, y) || sky(x, y - 1) || sky(x, y + 1) || alongAnEdge(x, y))
                                continue;
                            for (int shift : {0, 8, 16}) {
                                const int d = std::abs(
                                    static_cast<int>((split.pixel(x, y) >> shift) & 0xFF) -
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

namespace {

// Where the round end of a surface meets a hump's round from above, so that the outline has a
// corner there: the corner, the end and the hump.
struct Notch {
    int level;
    rolvanes::game::LevelPoint corner, end, other, disc;  // `other`: the surface's other end
    double radius, discRadius;
};

std::vector<Notch> notches() {
    std::vector<Notch> out;
    for (int level = 0; level < rolvanes::game::levelCount; ++level) {
        const LevelData& data = rolvanes::game::levelData(level);
        for (const auto& d : data.entries) {
            if (d.kind != EntryKind::Disc) continue;
            for (const auto& s : data.entries) {
                if (s.kind != EntryKind::Surface) continue;
                for (const auto& [end, other] : {std::pair{s.a, s.b}, std::pair{s.b, s.a}}) {
                    const double dx = d.a.x - end.x, dy = d.a.y - end.y;
                    const double dist = std::hypot(dx, dy);
                    if (dist >= d.radius + s.radius - 1 || dist <= d.radius - s.radius + 1)
                        continue;
                    const double along =
                        (dist * dist + s.radius * s.radius - d.radius * d.radius) / (2 * dist);
                    const double h = std::sqrt(s.radius * s.radius - along * along);
                    const double ux = dx / dist, uy = dy / dist;
                    const double y1 = end.y + uy * along + ux * h, y2 = end.y + uy * along - ux * h;
                    const bool first = y1 < y2;
                    rolvanes::game::LevelPoint c{end.x + ux * along + (first ? -uy : uy) * h,
                                                 first ? y1 : y2};
                    double top = 0;
                    // A corner on the outline, not inside the surface's own body or other ground.
                    const bool onTop = solidTop(data, c.x, top) && top > c.y - 1;
                    const bool pastEnd = (c.x - end.x) * ((s.a.x + s.b.x) / 2 - end.x) +
                                             (c.y - end.y) * ((s.a.y + s.b.y) / 2 - end.y) >
                                         0;
                    if (onTop && !pastEnd && c.y < d.a.y) {
                        out.push_back({level, c, end, other, d.a, s.radius, d.radius});
                    }
                }
            }
        }
    }
    // Each surface is listed once (a surface laid twice is one).
    std::sort(out.begin(), out.end(), [](const Notch& a, const Notch& b) {
        return std::tie(a.level, a.corner.x) < std::tie(b.level, b.corner.x);
    });
    out.erase(std::unique(out.begin(), out.end(),
                          [](const Notch& a, const Notch& b) {
                              return a.level == b.level && std::fabs(a.corner.x - b.corner.x) < 0.5;
                          }),
              out.end());
    return out;
}

}  // namespace

// Where a road's round end meets a hump, seen four times enlarged: the outline turns round the
// corner without a notch, the road's top layer goes on round its end wherever it stands clear of
// the hump, and the hump's rim runs on up to the road, not ending short of it in bare earth.
TEST_F(Scenery, ARoadMeetsAHumpWithoutANotch) {
    constexpr double kZoom = 4;
    rolvanes::render::Renderer renderer(640, 480);
    renderer.setBackground(kSentinel);
    const std::vector<Notch> all = notches();
    EXPECT_GE(all.size(), 8u);
    for (const Notch& n : all) {
        SCOPED_TRACE(testing::Message()
                     << "level " << n.level << ", corner at " << n.corner.x << ", " << n.corner.y);
        std::vector<double> widths;
        auto zoom = std::make_shared<runtime::Sprite>();
        zoom->addChild(layOut(n.level, widths));
        zoom->scaleX = zoom->scaleY = kZoom;
        zoom->x = 320 - n.corner.x * kZoom;
        zoom->y = 240 - n.corner.y * kZoom;
        renderer.render(*zoom);
        auto at = [&](double x, double y) {
            return renderer.pixel(static_cast<int>(320 + (x - n.corner.x) * kZoom),
                                  static_cast<int>(240 + (y - n.corner.y) * kZoom));
        };
        auto distance = [](std::uint32_t a, std::uint32_t b) {
            int d = 0;
            for (int shift : {0, 8, 16})
                d += std::abs(static_cast<int>((a >> shift) & 0xFF) -
                              static_cast<int>((b >> shift) & 0xFF));
            return d;
        };
        // The outline's top, to a fraction of a pixel, column by column: the rows down to the
        // line's dark middle, each counted by how much sky it still shows.
        std::vector<double> top;
        for (int x = 320 - 64; x <= 320 + 64; ++x) {
            int first = 0;
            while (first < 479 &&
                   (renderer.pixel(x, first) & 0xFFFFFF) == static_cast<std::uint32_t>(kSentinel))
                ++first;
            const std::uint32_t ink = renderer.pixel(x, std::min(479, first + 4));
            const int full = std::max(1, distance(ink, kSentinel));
            double y = first;
            for (int row = first; row < first + 4; ++row)
                y += 1 - std::min(1.0, distance(renderer.pixel(x, row), kSentinel) /
                                           static_cast<double>(full));
            top.push_back(y);
        }
        // How sharply it turns up: the angle between one chord of 4 columns and the next, per
        // pixel of their length (a round of 12 pixels turns by 1/12 per pixel; a notch by
        // several times that).
        double worst = 0;
        for (size_t i = 0; i + 8 < top.size(); ++i) {
            const double before = top[i + 4] - top[i], after = top[i + 8] - top[i + 4];
            if (std::fabs(before) > 16 || std::fabs(after) > 16) continue;  // a steep face
            if (after >= before) continue;  // a crest, such as the top of a step, may be sharp
            const double turn = std::fabs(std::atan2(after, 4) - std::atan2(before, 4));
            const double rate = turn / ((std::hypot(4, before) + std::hypot(4, after)) / 2);
            worst = std::max(worst, rate);
        }
        EXPECT_LE(worst, 1.0 / 12) << "the outline turns this sharply (radians per pixel)";

        // Colours a little under the outline, held against the bare earth inside the hump: the
        // road's top layer goes on round its end wherever it stands clear of the hump, and the
        // hump's rim runs on up to the road (neither is cut short, earth showing in its place).
        const double ex = n.end.x, ey = n.end.y;
        const std::uint32_t earth = at(n.corner.x, n.corner.y + 45);
        auto clearOfHump = [&](double x, double y) {
            return std::hypot(x - n.disc.x, y - n.disc.y) > n.discRadius + 3;
        };
        auto clearOfRoad = [&](double x, double y) {
            return std::hypot(x - ex, y - ey) > n.radius + 2;
        };
        const double toCorner = std::atan2(n.corner.y - ey, n.corner.x - ex);
        const double up = -M_PI / 2;  // straight up from the end
        // The road's top layer lies above the middle of its thickness.
        const double len = std::hypot(n.other.x - ex, n.other.y - ey);
        double nx = (n.other.y - ey) / len, ny = -(n.other.x - ex) / len;
        if (ny > 0) nx = -nx, ny = -ny;
        for (double f = 0; f <= 1; f += 0.1) {
            const double a = up + (toCorner - up) * f;
            const double x = ex + (n.radius - 3) * std::cos(a),
                         y = ey + (n.radius - 3) * std::sin(a);
            if (!clearOfHump(x, y) || (x - ex) * nx + (y - ey) * ny < n.radius * 0.6) continue;
            EXPECT_GT(distance(at(x, y), earth), 45)
                << "earth in the road's end at " << x << ", " << y;
        }
        const double onHump = std::atan2(n.corner.y - n.disc.y, n.corner.x - n.disc.x);
        const double step = 1 / n.discRadius;  // a unit along the round
        const double away =
            std::hypot(n.disc.x + n.discRadius * std::cos(onHump + 10 * step) - ex,
                       n.disc.y + n.discRadius * std::sin(onHump + 10 * step) - ey) >
                    std::hypot(n.disc.x + n.discRadius * std::cos(onHump - 10 * step) - ex,
                               n.disc.y + n.discRadius * std::sin(onHump - 10 * step) - ey)
                ? step
                : -step;
        auto rim = [&](double units) {
            const double a = onHump + away * units, r = n.discRadius - 5;
            return std::pair{n.disc.x + r * std::cos(a), n.disc.y + r * std::sin(a)};
        };
        for (double units = 0; units <= 20; units += 2) {
            const auto [x, y] = rim(units);
            // Where other ground covers the hump (a surface, or a random crust), its rim is out
            // of sight.
            const LevelData& data = rolvanes::game::levelData(n.level);
            double solid = 0;
            solidTop(data, x, solid);
            if (!clearOfRoad(x, y) || y - solid > 8 || nearTerrain(data, x)) continue;
            EXPECT_GT(distance(at(x, y), earth), 45)
                << "earth in the hump's rim at " << x << ", " << y;
        }
    }
}

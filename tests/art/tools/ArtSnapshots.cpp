// Renders every library symbol of the art to PNG, so the drawings can be looked at as a player
// would see them: full-screen symbols at stage size, small ones enlarged on a neutral ground, the
// props through their pickup, the backdrop at both ends of its scroll.
//
//   art_snapshots OUTDIR
#include <cstdio>
#include <string>
#include <vector>

#include "art/Art.hpp"
#include "game/SceneDisplay/PropCatalogue.hpp"
#include "render/Renderer.hpp"
#include "runtime/Runtime.hpp"

namespace {

using runtime::Sprite;

struct Shooter {
    std::string dir;
    rolvanes::render::Renderer renderer{640, 480};
    int failures = 0;

    void shoot(const std::string& file, const runtime::DisplayObject& root, int ground) {
        shootWith(renderer, file, root, ground);
    }
    void shootWith(rolvanes::render::Renderer& r, const std::string& file,
                   const runtime::DisplayObject& root, int ground) {
        r.setBackground(ground);
        r.render(root);
        std::string error = r.writePng(dir + "/" + file + ".png");
        if (!error.empty()) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
            ++failures;
        }
    }
};

bool fullScreen(const std::string& name) {
    for (const char* n : {"Loading", "StartInterface", "HelpInterface", "BalanceInterface",
                          "GameOverInterface", "WinnerInterface", "StateBar", "GameScene"}) {
        if (name == n) return true;
    }
    return false;
}

// All twelve backdrops side by side on one sheet (3 across, whole width of each), then each at
// both ends of its scroll.
void shootBackground(Shooter& shooter, runtime::Library& library) {
    {
        rolvanes::render::Renderer big(1920, 1440);
        auto grid = std::make_shared<Sprite>();
        for (int f = 1; f <= 12; ++f) {
            auto c = library.createClip("Background");
            c->gotoAndStop(f);
            c->scaleX = c->scaleY = 210.0 / 1400.0;
            c->x = 3 + ((f - 1) % 3) * 213;
            c->y = 10 + ((f - 1) / 3) * 118;
            grid->addChild(c);
        }
        shooter.shootWith(big, "Background-all", *grid, 0x202020);
    }
    auto sheet = std::make_shared<Sprite>();
    auto clip = library.createClip("Background");
    sheet->addChild(clip);
    for (int f = 1; f <= clip->totalFrames(); ++f) {
        clip->gotoAndStop(f);
        clip->x = 0;
        shooter.shoot(std::string("Background-") + std::to_string(f - 1) + "-left", *sheet,
                      0x000000);
        clip->x = -716;
        shooter.shoot(std::string("Background-") + std::to_string(f - 1) + "-right", *sheet,
                      0x000000);
    }
}

// A level's scenery pieces laid side by side from x 0 at y 480, for the sheets below.
std::shared_ptr<Sprite> laidOutScenery(runtime::Library& library, const std::string& name) {
    auto pass = library.createClip(name);
    std::vector<std::shared_ptr<runtime::DisplayObject>> pieces(pass->children().begin(),
                                                                pass->children().end());
    auto scene = std::make_shared<Sprite>();
    double x = 0;
    for (auto& piece : pieces) {
        auto tile = std::make_shared<Sprite>();
        piece->y = 0;
        tile->addChild(piece);
        tile->x = x;
        tile->y = 480;
        // Its bleed reaches on under the next piece and is not part of its width.
        auto parts = std::static_pointer_cast<runtime::DisplayObjectContainer>(piece);
        const auto bleed = parts->getChildByName("bleed");
        if (bleed) parts->removeChild(bleed);
        x += tile->width();
        if (bleed) parts->addChild(bleed);
        scene->addChild(tile);
    }
    return scene;
}

// The level as the game lays it out: pieces end to end from x 0, origin at y 480, the backdrop
// behind at a seventeenth of the scroll; from its start to its end.
void shootPass(Shooter& shooter, runtime::Library& library, const std::string& name) {
    auto sheet = std::make_shared<Sprite>();
    const int level = std::stoi(name.substr(4));
    auto scene = laidOutScenery(library, name);
    auto backdrop = library.createClip("Background");
    backdrop->gotoAndStop(level + 1);
    sheet->addChild(backdrop);
    sheet->addChild(scene);
    const std::pair<const char*, double> views[] = {{"start", 0},     {"early", 1500},
                                                    {"middle", 6080}, {"late", 7500},
                                                    {"later", 9500},  {"end", 12160}};
    for (const auto& [where, offset] : views) {
        scene->x = -offset;
        backdrop->x = scene->x / 17;
        shooter.shoot(name + "-" + where, *sheet, 0x000000);
    }
}

// The whole level with its props resting where the placement list puts them, at half size in
// five strips of 2560 scene units each: to see at a glance whether a prop floats, sinks into the
// ground or sits where the tank can reach it. (Moving platforms and the level model's other clips
// are not in the scenery symbol, so props above them look free here.)
void shootPassProps(Shooter& shooter, runtime::Library& library, const std::string& name) {
    const int level = std::stoi(name.substr(4));
    constexpr double kStrip = 2560, kScale = 0.5;
    rolvanes::render::Renderer strip(static_cast<int>(kStrip * kScale), 240);
    auto sheet = std::make_shared<Sprite>();
    auto scene = laidOutScenery(library, name);
    using rolvanes::game::PropKind;
    for (const auto& place : rolvanes::game::PropPlacements(level)) {
        auto prop = library.createClip(place.kind == PropKind::Star   ? "Star"
                                       : place.kind == PropKind::Bomb ? "Bomb"
                                                                      : "Jerrican");
        prop->gotoAndStop(1);
        prop->x = place.x;
        prop->y = place.y;
        scene->addChild(prop);
    }
    auto backdrop = library.createClip("Background");
    backdrop->gotoAndStop(level + 1);
    sheet->addChild(backdrop);
    sheet->addChild(scene);
    // The renderer stretches the 640 x 480 stage over its canvas; undo that, so the strip shows
    // the level at kScale both ways.
    sheet->scaleX = kScale * 640 / (kStrip * kScale);
    sheet->scaleY = kScale * 480 / 240;
    // The backdrop only as a ground to see the props against: across the strip, at half height.
    backdrop->scaleX = 1 / (sheet->scaleX * 2);
    backdrop->scaleY = 1;
    for (int row = 0; row * kStrip < 12800; ++row) {
        scene->x = -row * kStrip;
        shooter.shootWith(strip, name + "-props-" + std::to_string(row), *sheet, 0x000000);
    }
}

// Close-ups of the joints in the ground where a slip of the drawing shows first (a road meeting a
// hump, the end of a run-up hump's rim, the joins between pieces), enlarged four times and at
// window sizes whose scales are fractional.
void shootSceneryJoints(Shooter& shooter, runtime::Library& library) {
    struct Joint {
        const char* name;
        int level;
        double x, y;  // scene point at the middle of the view
    };
    const Joint joints[] = {{"hump-foot", 0, 1215, 300},  {"crest", 3, 1175, 330},
                            {"tile-join", 3, 1200, 360},  {"slope-join", 4, 1117, 330},
                            {"runup-rim", 4, 11000, 270}, {"wave", 4, 8170, 320}};
    for (const Joint& j : joints) {
        auto scene = laidOutScenery(library, "Pass" + std::to_string(j.level));
        auto backdrop = library.createClip("Background");
        backdrop->gotoAndStop(j.level + 1);
        auto sheet = std::make_shared<Sprite>();
        sheet->addChild(backdrop);
        auto zoom = std::make_shared<Sprite>();
        zoom->addChild(scene);
        sheet->addChild(zoom);
        constexpr double kZoom = 4;
        zoom->scaleX = zoom->scaleY = kZoom;
        zoom->x = 320 - j.x * kZoom;
        zoom->y = 240 - j.y * kZoom;
        const std::string name = "Joint-" + std::to_string(j.level) + "-" + j.name;
        shooter.shoot(name + "-x4", *sheet, 0x000000);
        zoom->scaleX = zoom->scaleY = 1;
        zoom->y = 0;
        for (const auto& [w, h] : {std::pair{1200, 600}, std::pair{1366, 768}}) {
            zoom->x = 320 - j.x + 0.37;
            rolvanes::render::Renderer window(w, h);
            shooter.shootWith(window, name + "-" + std::to_string(w) + "x" + std::to_string(h),
                              *sheet, 0x000000);
        }
    }
}

// Full-screen symbols at stage size over a mid-grey scene, the props through their pickup, the
// rest enlarged on a neutral ground (two-frame symbols with both frames side by side).
void shootSymbol(Shooter& shooter, runtime::Library& library, const std::string& name) {
    auto sheet = std::make_shared<Sprite>();
    if (fullScreen(name)) {
        // Screens are seen over the game: show them over a mid-grey scene.
        sheet->addChild(library.createClip(name));
        shooter.shoot(name, *sheet, 0x5A7A8C);
        return;
    }
    auto clip = library.createClip(name);
    const int frames = clip->totalFrames();
    if (frames >= 20) {
        // The pickup: frames 1, 4, 8, 12, 16, 19 in a row.
        int col = 0;
        for (int f : {1, 4, 8, 12, 16, 19}) {
            auto c = library.createClip(name);
            c->gotoAndStop(f);
            c->scaleX = c->scaleY = 2;
            c->x = 55 + col * 105;
            c->y = 260;
            sheet->addChild(c);
            ++col;
        }
    } else {
        auto b = clip->getBounds(nullptr);
        double s = std::min(560 / std::max(1.0, b.width), 400 / std::max(1.0, b.height));
        s = std::min(s, 4.0);
        clip->gotoAndStop(1);
        clip->scaleX = clip->scaleY = s;
        clip->x = 320 - (b.x + b.width / 2) * s;
        clip->y = 240 - (b.y + b.height / 2) * s;
        sheet->addChild(clip);
        if (frames == 2) {
            auto second = library.createClip(name);
            second->gotoAndStop(2);
            second->scaleX = second->scaleY = s;
            second->x = clip->x + 80;
            second->y = clip->y;
            clip->x -= 80;
            sheet->addChild(second);
        }
    }
    shooter.shoot(name, *sheet, 0x8FB8CC);
}

// A moment of play as far as the art goes without the level scenery: backdrop, tank, props,
// a decoration and the status bar, to judge them together.
void shootComposite(Shooter& shooter, runtime::Library& library) {
    auto scene = std::make_shared<Sprite>();
    auto backdrop = library.createClip("Background");
    backdrop->gotoAndStop(1);
    scene->addChild(backdrop);
    auto tank = library.createClip("TankClip");
    tank->x = 200;
    tank->y = 300;
    scene->addChild(tank);
    for (int i = 0; i < 3; ++i) {
        auto star = library.createClip("Star");
        star->gotoAndStop(1);
        star->x = 380 + i * 40;
        star->y = 250 - (i == 1 ? 18 : 0);
        scene->addChild(star);
    }
    auto can = library.createClip("Jerrican");
    can->gotoAndStop(1);
    can->x = 530;
    can->y = 300;
    scene->addChild(can);
    auto bomb = library.createClip("Bomb");
    bomb->gotoAndStop(1);
    bomb->x = 590;
    bomb->y = 300;
    scene->addChild(bomb);
    auto snow = library.createClip("Scene4SnowBall");
    snow->x = 470;
    snow->y = 320;
    scene->addChild(snow);
    scene->addChild(library.createClip("StateBar"));
    shooter.shoot("Composite", *scene, 0x000000);
}

}  // namespace

int main(int argc, char** argv) {
    runtime::Context context;
    Shooter shooter{argc > 1 ? argv[1] : "."};
    context.setTextMeasurer(shooter.renderer.textMeasurer());
    auto& library = context.library();
    rolvanes::art::registerAll(library);

    for (const std::string& name : library.clipNames()) {
        if (name == "Background") {
            shootBackground(shooter, library);
        } else if (name.rfind("Pass", 0) == 0) {
            shootPass(shooter, library, name);
            shootPassProps(shooter, library, name);
        } else {
            shootSymbol(shooter, library, name);
        }
    }
    shootComposite(shooter, library);
    shootSceneryJoints(shooter, library);
    if (shooter.failures > 0) {
        std::fprintf(stderr, "%d snapshots could not be written to %s\n", shooter.failures,
                     shooter.dir.c_str());
        return 1;
    }
    std::printf("snapshots written to %s\n", shooter.dir.c_str());
}

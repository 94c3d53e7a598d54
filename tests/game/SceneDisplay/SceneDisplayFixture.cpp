#include "SceneDisplayFixture.hpp"

#include "game/GameEvents.hpp"
#include "runtime/ClipDef.hpp"
#include "runtime/Graphics.hpp"
#include "runtime/Library.hpp"
#include "runtime/Stage.hpp"

namespace scenetest {

namespace {

using runtime::ClipBuilder;
using runtime::Placement;

std::shared_ptr<const runtime::Drawing> box(double x, double y, double w, double h, int colour) {
    runtime::Graphics g;
    g.beginFill(colour);
    g.drawRect(x, y, w, h);
    g.endFill();
    return g.share();
}

void registerContainerScene(runtime::Library& library) {
    ClipBuilder scene("GameScene");
    auto layer = [](const char* name) {
        return Placement::custom([] { return std::make_shared<runtime::Sprite>(); }).named(name);
    };
    scene.frame()
        .place(layer("sceneryContainer"))
        .place(layer("tankContainer"))
        .place(layer("propertyContainer"));
    library.registerClip(scene.build());
}

// One drawn frame and 19 held ones make 20, all showing the same square from -10 to 10 on both
// axes.
void registerProp(runtime::Library& library, const char* symbol, int colour) {
    ClipBuilder b(symbol);
    b.frame().draw(box(-propHalf, -propHalf, 2 * propHalf, 2 * propHalf, colour));
    b.holdFrames(19);
    library.registerClip(b.build());
}

// A scenery symbol as the art lays it out: every piece at the symbol's x 0 with its drawing
// running from its own x 0 to its width, upwards from y 0 (the y it has in the symbol does not
// matter; the tile puts it at 0).
void registerScenery(runtime::Library& library, const char* symbol,
                     const std::vector<double>& widths) {
    ClipBuilder b(symbol);
    b.frame();
    // The pieces overlap at x 0, so their order comes from the names piece0, piece1 and so on. The
    // colour rises by one per piece to tell them apart.
    for (std::size_t i = 0; i < widths.size(); ++i)
        b.place(Placement::shape(box(0, -100, widths[i], 100, 0x406020 + static_cast<int>(i)))
                    .named("piece" + std::to_string(i))
                    .at(0, 300));
    library.registerClip(b.build());
}

}  // namespace

std::vector<double> pass0Widths() {
    std::vector<double> widths(5, 160);
    // Growing from 5 to 12 appends seven widths of 200 and keeps the first five at 160, 2200 in
    // total.
    widths.resize(12, 200);
    return widths;
}

void registerStandInArt(runtime::Library& library) {
    registerContainerScene(library);

    ClipBuilder backdrop("Background");
    // Level 0 gives the clip's first frame, so level n is shown by frame n + 1.
    for (int level = 0; level < 12; ++level)
        backdrop.frame().draw(box(0, 0, 1400, 480, 0x102030 + level));
    library.registerClip(backdrop.build());

    registerProp(library, "Star", 0xFFD000);
    registerProp(library, "Bomb", 0x202020);
    registerProp(library, "Jerrican", 0xC02020);

    registerScenery(library, "Pass0", pass0Widths());
    registerScenery(library, "Pass1", std::vector<double>(8, 160));
    registerScenery(library, "Pass2", std::vector<double>(3, 160));
}

// Needs gameBase set and initialised beforehand, because the body is added to one of its layers.
void FakeTank::Create(double x, double y) {
    body = std::make_shared<runtime::Sprite>();
    body->graphics().beginFill(0x208020);
    body->graphics().drawRect(-bodyHalfWidth, -bodyHalfHeight, 2 * bodyHalfWidth,
                              2 * bodyHalfHeight);
    body->graphics().endFill();
    body->x = x;
    body->y = y;
    gameBase->GameSceneLayer1()->addChild(body);
}

// The body is taken off its layer but the pointer stays, so x() and y() still report the last
// position.
void FakeTank::Destroy() {
    if (body) body->removeFromParent();
}

SceneDisplayTest::SceneDisplayTest(void (*registerArt)(runtime::Library&)) {
    registerArt(ctx.library());
    mainObject = std::make_shared<runtime::MovieClip>();
    ctx.stage()->addChild(mainObject);
    gameBase.Initialize(*mainObject);
    tank.gameBase = &gameBase;  // the fake tank needs no level model
    tank.Create(-1000, 200);    // out of every prop's reach until a test moves it
    display = std::make_unique<rolvanes::game::SceneDisplay>();
    display->Initialize(gameBase, tank);
    listen(*display);
}

SceneDisplayTest::~SceneDisplayTest() {
    // The display was given the tank and the frame, so it goes while both still exist.
    display.reset();
    tank.Destroy();
}

void SceneDisplayTest::scrollTo(double x) {
    gameBase.MoveGameSceneTo(x, 0);
    frames(1);
}

void SceneDisplayTest::listen(rolvanes::game::SceneDisplay& target) {
    namespace ev = rolvanes::game::GameEvent;
    // Each listener gets its own number, 1 to 3, under the same owner.
    std::uint64_t tag = 0;
    for (const char* name : {ev::getStar, ev::getBomb, ev::getJerrican})
        target.addEventListener(name, {this, ++tag},
                                [this](runtime::Event& e) { heard.push_back(e.type()); });
}

std::vector<std::string> SceneDisplayTest::takeHeard() {
    std::vector<std::string> out;
    // The swap leaves heard empty, so the next call returns only what came after this one.
    out.swap(heard);
    return out;
}

}  // namespace scenetest

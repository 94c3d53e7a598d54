/*
 * Builds the small world the interface tests run in and gives them hands to act on it.
 * InterfaceTest ties the parts together: it drops any interface left from before, installs the
 * recording host, fills the library with plain clips, then starts a run and listens to its events.
 * Clicks and keys enter through the context's stage, and time passes only when a test advances
 * frames. FakeGameBase takes its stage from the current context, so the context has to exist
 * before it and outlive it; the order of the fixture's members sees to that.
 */
#include "InterfaceFixture.hpp"

#include <algorithm>

#include "game/GameEvents.hpp"
#include "game/MyInterface.hpp"
#include "runtime/ClipDef.hpp"
#include "runtime/Graphics.hpp"
#include "runtime/Library.hpp"
#include "runtime/Stage.hpp"

namespace uitest {

namespace {

using runtime::ClipBuilder;
using runtime::Placement;

std::shared_ptr<const runtime::Drawing> box(double w, double h, int colour) {
    runtime::Graphics g;
    g.beginFill(colour);
    g.drawRect(0, 0, w, h);
    g.endFill();
    return g.share();
}

Placement button(const char* name, double x, double y) {
    return Placement::symbol("TestButton").named(name).at(x, y);
}

// A field the game has not written still reads "?", so a test can tell it from a filled one.
Placement field(const char* name, double x, double y) {
    runtime::TextFieldDef def;
    def.text = "?";
    def.boxWidth = 120;
    def.boxHeight = 24;
    return Placement::text(def).named(name).at(x, y);
}

// Registers clips, leaving alone the ones the library already has when asked to.
struct Registrar {
    runtime::Library& library;
    bool onlyMissing;

    // False only when onlyMissing is set and the library has the symbol; otherwise the clip is
    // registered, even over one already there.
    bool wanted(const char* symbol) const { return !(onlyMissing && library.hasClip(symbol)); }

    // Takes the children by value so that each placement can be moved into the builder.
    void screen(const char* symbol, std::vector<Placement> children) {
        if (!wanted(symbol)) return;
        ClipBuilder b(symbol);
        b.frame().draw(box(640, 480, 0x203040));
        for (auto& child : children) b.place(std::move(child));
        library.registerClip(b.build());
    }

    void plain(const char* symbol, double w, double h) {
        if (!wanted(symbol)) return;
        ClipBuilder b(symbol);
        b.frame().draw(box(w, h, 0xC0C0C0));
        library.registerClip(b.build());
    }
};

// Green first, red second, for buttons that show their state by frame. The clip has no symbol name
// because it is placed directly and not looked up in the library.
std::shared_ptr<const runtime::ClipDef> twoFrames() {
    ClipBuilder b("");
    b.frame().draw(box(30, 30, 0x00FF00));
    b.frame().draw(box(30, 30, 0xFF0000));
    return b.build();
}

}  // namespace

void registerStandInSymbols(runtime::Library& library, bool onlyMissing) {
    Registrar r{library, onlyMissing};
    // The screens below refer to this clip by name through button().
    r.plain("TestButton", 100, 40);
    for (const char* branding : {"LogoClip", "MakerLinkClip", "LikeNoClip", "LikeYesClip",
                                 "MoreGamesClip", "PortalLinkClip"})
        r.plain(branding, 60, 30);

    r.screen("StartInterface",
             {button("playBut", 270, 200), button("helpBut", 270, 260), button("highBut", 270, 320),
              Placement::symbol("LogoClip").named("logoClip").at(10, 10),
              Placement::symbol("MoreGamesClip").named("moreGamesClip").at(560, 420)});
    r.screen("HelpInterface",
             {button("playBut", 270, 400),
              Placement::symbol("MakerLinkClip").named("makerLinkClip").at(10, 420)});
    r.screen("BalanceInterface",
             {field("starTxt", 260, 100), field("timeTxt", 260, 140), field("healthTxt", 260, 180),
              field("scoreTxt", 260, 220), button("startBut", 270, 300)});
    r.screen(
        "GameOverInterface",
        {field("scoreTxt", 260, 150), button("returnBut", 200, 300), button("submitBut", 340, 300),
         Placement::symbol("PortalLinkClip").named("portalLinkClip").at(10, 420)});
    r.screen("WinnerInterface", {field("scoreTxt", 260, 150), button("replayBut", 200, 300),
                                 button("submitBut", 340, 300),
                                 Placement::symbol("LikeYesClip").named("likeYesClip").at(200, 380),
                                 Placement::symbol("LikeNoClip").named("likeNoClip").at(340, 380)});

    // This leaves the whole function, which works only because StateBar is the last symbol; one
    // registered further down would be skipped whenever the library already has a StateBar.
    if (!r.wanted("StateBar")) return;
    ClipBuilder indicator("");
    indicator.frame().place(Placement::shape(box(200, 10, 0xFF3030)).named("healthBar").at(4, 4));
    ClipBuilder cover("");
    cover.frame().draw(box(640, 480, 0x202020));
    ClipBuilder marker("");
    // The offset is relative to the marker, which the bar places at (320, 44), so the text starts
    // at (300, 74) in the bar.
    marker.frame().place(field("heightTxt", -20, 30));
    ClipBuilder bar("StateBar");
    // The cover goes in first, so the strip, the fields and the buttons placed after it lie above
    // it.
    bar.frame()
        .place(Placement::clip(cover.build()).named("pauseCover"))
        .place(Placement::shape(box(640, 40, 0x101010)))
        .place(Placement::clip(indicator.build()).named("healthIndicator").at(10, 10))
        .place(field("playTimeTxt", 300, 8))
        .place(field("lifeTxt", 440, 8))
        .place(Placement::clip(twoFrames()).named("pauseBut").at(560, 5))
        .place(Placement::clip(twoFrames()).named("soundBut").at(600, 5))
        .place(Placement::clip(marker.build()).named("heightMarker").at(320, 44));
    library.registerClip(bar.build());
}

// Needs a current context. Layers added later lie above earlier ones, so the list's order is the
// stacking order.
FakeGameBase::FakeGameBase() : main(std::make_shared<runtime::MovieClip>()) {
    auto& stage = *runtime::Context::current().stage();
    for (Container* layer : {&background, &scene, &stateBar, &screens}) {
        *layer = std::make_shared<runtime::Sprite>();
        stage.addChild(*layer);
    }
}

// The stage shares ownership of the layers, so they are taken off it here and do not outlive this
// object on screen.
FakeGameBase::~FakeGameBase() {
    for (Container* layer : {&background, &scene, &stateBar, &screens})
        (*layer)->removeFromParent();
}

// Looked up at each call, so it follows whichever context is current.
runtime::Stage& FakeGameBase::StageObject() const {
    return *runtime::Context::current().stage();
}

void RecordingHost::call(const std::string& name) {
    // Recorded before the throw, so a test can still see what was asked of a missing service.
    calls.push_back(name);
    if (missing) throw runtime::HostServiceUnavailable(name);
}

std::vector<std::string> RecordingHost::requests() const {
    std::vector<std::string> out;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(out), [](const std::string& c) {
        // The two registrations are recorded without arguments, so comparing the whole line is
        // enough; a line such as "setAdPos 3" is kept.
        return c != "setKeyHandlers" && c != "setLifecycleHandler";
    });
    return out;
}

InterfaceTest::InterfaceTest() {
    rolvanes::game::MyInterface::destroyInstance();
    context.setHostServices(host);
    registerStandInSymbols(context.library());
    ui = newRun();
    namespace E = rolvanes::game::GameEvent;
    // Only these types reach heard, so an empty heard says nothing about others. The listeners
    // belong to this run; one made later by newRun has none of them.
    for (const char* type :
         {E::timeOut, E::pause, E::cancelPause, E::soundOff, E::soundOn, E::startInterface_play,
          E::startInterface_help, E::helpInterface_play, E::balanceInterface_play,
          E::gameOverInterface_menu, E::startInterface_menu})
        ui->addEventListener(type, this, [this](runtime::Event& e) { heard.push_back(e.type()); });
}

InterfaceTest::~InterfaceTest() {
    // The run goes first, while the gameBase and tank it was given are still alive; members are
    // destroyed after this body.
    ui.reset();
    rolvanes::game::MyInterface::destroyInstance();
}

// Each run gets the same gameBase and tank, and newRun itself resets neither, so values a test has
// set there are still in place.
std::unique_ptr<rolvanes::game::Interface> InterfaceTest::newRun() {
    auto run = std::make_unique<rolvanes::game::Interface>();
    run->Initialize(gameBase, tank);
    return run;
}

void InterfaceTest::click(const runtime::DisplayObject& object) {
    // Bounds in stage units: a 100 by 40 button at (270, 200) is clicked at (320, 220). The stage
    // decides what is hit, so something lying on top takes the click instead.
    const runtime::Rectangle r = object.getBounds(nullptr);
    context.stage()->dispatchClick(r.x + r.width / 2, r.y + r.height / 2);
}

void InterfaceTest::pressKey(int keyCode) {
    context.stage()->dispatchKey(runtime::KeyboardEvent::KEY_DOWN, keyCode);
    context.stage()->dispatchKey(runtime::KeyboardEvent::KEY_UP, keyCode);
}

void InterfaceTest::seconds(double s) {
    // Rounds to the nearest frame for s of zero or more: 0.31 s is 9.3 frames and advances 9.
    frames(static_cast<int>(s * 30 + 0.5));
}

void InterfaceTest::frames(int n) {
    context.advanceFrames(n);
}

std::shared_ptr<runtime::DisplayObject> InterfaceTest::child(
    const runtime::DisplayObjectContainer& parent, const char* name) const {
    auto found = parent.getChildByName(name);
    // A missing child fails the test but does not stop it, so the caller gets null and must not
    // dereference it.
    EXPECT_TRUE(found) << "no child " << name;
    return found;
}

std::string InterfaceTest::text(const runtime::DisplayObjectContainer& parent,
                                const char* name) const {
    auto field = parent.getChild<runtime::TextField>(name);
    return field ? field->text : "<no text field " + std::string(name) + ">";
}

bool InterfaceTest::logged(const std::string& line) {
    return context.log().contains(line);
}

}  // namespace uitest

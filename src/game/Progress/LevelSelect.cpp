/*
 * Builds the level screen once, then refreshes and shows it on demand. The constructor makes both
 * page clips and attaches the click listeners; open() fills the pages from the store, selects a
 * tile, puts the current page under the parent and starts listening for keys, and close() undoes
 * those last two steps. Clicks and keys meet in play() and watch(), which check the level and
 * close the screen before calling the owner's choice. `customPage` decides which page is shown and
 * gets the keys, and each page keeps its own selection.
 */
#include "game/Progress/LevelSelect.hpp"

#include <algorithm>
#include <string>

#include "game/Interface/TimeText.hpp"
#include "game/SceneModel/LevelMedals.hpp"
#include "runtime/Event.hpp"
#include "runtime/Keyboard.hpp"
#include "runtime/Library.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Sprite.hpp"
#include "runtime/Stage.hpp"
#include "runtime/TextField.hpp"

namespace rolvanes::game {

namespace {

constexpr int LEVELS = runtime::PlayerProgress::LEVELS;
constexpr int COLUMNS = 4;
constexpr int KEY_W = 87;

std::string tileName(int level) {
    return "tile" + std::to_string(level);
}

void setText(const runtime::DisplayObjectContainer& tile, const char* name,
             const std::string& text) {
    if (auto field = tile.getChild<runtime::TextField>(name)) field->text = text;
}

void setVisible(const runtime::DisplayObjectContainer& parent, const char* name, bool on) {
    if (auto child = parent.getChildByName(name)) child->visible = on;
}

// Frame 1 of the medal clip stands for no medal, so the medals themselves start at frame 2.
int medalFrame(Medal medal) {
    switch (medal) {
        case Medal::Bronze:
            return 2;
        case Medal::Silver:
            return 3;
        case Medal::Gold:
            return 4;
        case Medal::None:
            break;
    }
    return 1;
}

}  // namespace

LevelSelect::LevelSelect(runtime::PlayerProgress& progress, runtime::DisplayObjectContainer& into,
                         runtime::Stage& stageObject, Choices what,
                         std::vector<CustomLevel> customLevels)
    : store(progress),
      parent(into),
      stage(stageObject.self()),
      choices(std::move(what)),
      clip(runtime::Library::current().createClip("LevelSelectInterface")),
      custom(std::move(customLevels)),
      customClip(runtime::Library::current().createClip("CustomLevelsInterface")) {
    // Each entry needs a tile of its own: with 15 levels handed in, the last three are dropped
    // here.
    if (custom.size() > CUSTOM_TILES) custom.resize(CUSTOM_TILES);
    wireCustomPage();
    clip->stop();
    for (int level = 0; level < LEVELS; ++level) {
        auto tile = clip->getChild<runtime::Sprite>(tileName(level));
        if (!tile) continue;
        tile->buttonMode = true;
        // The number tells apart the listeners that share `this`: tiles use 0 to LEVELS - 1, the
        // watch button LEVELS and the page button LEVELS + 1.
        tile->addEventListener(runtime::MouseEvent::CLICK, runtime::ListenerKey(this, level),
                               [this, level](runtime::Event&) { play(level); });
    }
    if (auto back = clip->getChildByName("backBut"))
        back->addEventListener(runtime::MouseEvent::CLICK, this, &LevelSelect::back);
    if (auto watchBut = clip->getChildByName("watchBut"))
        watchBut->addEventListener(runtime::MouseEvent::CLICK, runtime::ListenerKey(this, LEVELS),
                                   [this](runtime::Event&) { watch(selection); });
    if (auto ghost = clip->getChildByName("ghostBut"))
        ghost->addEventListener(runtime::MouseEvent::CLICK, this, &LevelSelect::toggleGhost);
    if (auto page = clip->getChildByName("pageBut"))
        page->addEventListener(runtime::MouseEvent::CLICK, runtime::ListenerKey(this, LEVELS + 1),
                               [this](runtime::Event&) { showCustomPage(true); });
}

// The click lambdas capture `this`, so they are taken off in case a clip outlives this object.
// They sit on direct children of the two clips, which is as deep as the loop goes.
LevelSelect::~LevelSelect() {
    close();
    for (auto* c : {clip.get(), customClip.get()}) {
        c->removeAllEventListeners();
        for (int i = 0; i < c->numChildren(); ++i) c->getChildAt(i)->removeAllEventListeners();
    }
}

void LevelSelect::open() {
    fill();
    fillCustom();
    // Where the player left off: the furthest level reached.
    select(store.highestReached());
    showCustomSelection();
    parent.addChild(customPage ? customClip : clip);
    // `listening` keeps a second open() without a close() from registering again. With the stage
    // gone the screen gets no keys.
    if (auto s = stage.lock(); s && !listening) {
        s->addEventListener(runtime::KeyboardEvent::KEY_DOWN, this, &LevelSelect::onKeyDown);
        listening = true;
    }
}

// Harmless when the screen is not up. `customPage` is left as it is, so the next open() returns to
// the page last shown.
void LevelSelect::close() {
    clip->removeFromParent();
    customClip->removeFromParent();
    if (auto s = stage.lock(); s && listening)
        s->removeEventListener(runtime::KeyboardEvent::KEY_DOWN, this, &LevelSelect::onKeyDown);
    listening = false;
}

void LevelSelect::back() {
    close();
    if (choices.back) choices.back();
}

// Either page may be the one on display, so both clips are asked.
bool LevelSelect::isOpen() const {
    return clip->parent() != nullptr || customClip->parent() != nullptr;
}

bool LevelSelect::reached(int level) const {
    return level >= 0 && level < LEVELS && level <= store.highestReached();
}

bool LevelSelect::watchable(int level) const {
    return choices.watch && store.record(level).passed;
}

// Rewrites the tiles from the store, but leaves the selection rim and the watch button to
// showSelection(). A locked tile takes no clicks and has both its texts blanked.
void LevelSelect::fill() {
    for (int level = 0; level < LEVELS; ++level) {
        auto tile = clip->getChild<runtime::MovieClip>(tileName(level));
        if (!tile) continue;
        const runtime::LevelRecord r = store.record(level);
        const bool open = reached(level);
        tile->mouseEnabled = open;
        setVisible(*tile, "lock", !open);
        setText(*tile, "scoreTxt", open && r.passed ? "Best " + std::to_string(r.bestScore) : "");
        setText(*tile, "timeTxt",
                open && r.passed ? "Time " + TimeText(r.bestSeconds)
                : open           ? "Not passed"
                                 : "");
        // The medal is worked out from the best time on each fill, not read from the record.
        if (auto medal = tile->getChild<runtime::MovieClip>("medal"))
            medal->gotoAndStop(r.passed ? medalFrame(medalFor(level, r.bestSeconds)) : 1);
    }
    if (auto ghost = clip->getChild<runtime::MovieClip>("ghostBut"))
        ghost->gotoAndStop(store.ghostShown() ? 1 : 2);
    setText(*clip, "noticeTxt", store.saveProblem());
}

void LevelSelect::select(int level) {
    // Keeps the selection on a reached tile: with level 4 the furthest reached, 5 becomes 4 and -1
    // becomes 0. The inner max keeps the upper bound from falling below the lower one, which
    // std::clamp requires.
    selection = std::clamp(level, 0, std::max(0, std::min(store.highestReached(), LEVELS - 1)));
    showSelection();
}

void LevelSelect::showSelection() {
    for (int level = 0; level < LEVELS; ++level)
        if (auto tile = clip->getChild<runtime::DisplayObjectContainer>(tileName(level)))
            setVisible(*tile, "rim", level == selection);
    // The watch button belongs to the selected tile, so it must be updated whenever the selection
    // moves.
    setVisible(*clip, "watchBut", watchable(selection));
}

// Checks `reached` itself because Enter and Space arrive here without passing the tile's
// mouseEnabled. `choices.play` must be set, since calling an empty std::function throws.
void LevelSelect::play(int level) {
    if (!reached(level)) return;
    selection = level;
    close();
    choices.play(level);
}

void LevelSelect::watch(int level) {
    if (!watchable(level)) return;
    close();
    choices.watch(level);
}

// The refill moves the button to its new frame and also brings the store's save notice up to date.
void LevelSelect::toggleGhost() {
    store.showGhost(!store.ghostShown());
    fill();
}

void LevelSelect::onKeyDown(runtime::KeyboardEvent& event) {
    // Tested before the pages part ways, so Tab works from both of them.
    if (event.keyCode == runtime::Keyboard::TAB) return showCustomPage(!customPage);
    if (customPage) return customKey(event.keyCode);
    switch (event.keyCode) {
        case runtime::Keyboard::LEFT:
            select(selection - 1);
            break;
        case runtime::Keyboard::RIGHT:
            select(selection + 1);
            break;
        case runtime::Keyboard::UP:
            // Without the guard, Up from tile 2 would ask for -2 and be clamped to tile 0, a move
            // sideways instead of none.
            if (selection >= COLUMNS) select(selection - COLUMNS);
            break;
        case runtime::Keyboard::DOWN:
            // Clamped by select(): from tile 3 with level 5 the furthest reached, 7 becomes 5.
            select(selection + COLUMNS);
            break;
        case runtime::Keyboard::ENTER:
        case runtime::Keyboard::SPACE:
            play(selection);
            break;
        case KEY_W:
            watch(selection);
            break;
        default:
            break;
    }
}

}  // namespace rolvanes::game

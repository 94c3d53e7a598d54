// The level select's Custom page: the levels of the player's levels folder.
#include <algorithm>
#include <string>
#include <utility>

#include "game/Interface/TimeText.hpp"
#include "game/Progress/LevelSelect.hpp"
#include "game/SceneModel/LevelMedals.hpp"
#include "runtime/Event.hpp"
#include "runtime/Keyboard.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Sprite.hpp"
#include "runtime/TextField.hpp"

namespace rolvanes::game {

namespace {

constexpr int COLUMNS = 4;
// What fits on a line of a tile; a longer title, or an error longer than two lines, is cut with
// an ellipsis.
constexpr std::size_t ERROR_LINE = 16;
// These limits count bytes, as std::string::size() does, so letters that take several bytes in
// UTF-8 use them up sooner.
constexpr std::size_t TITLE_CHARS = 14;
constexpr std::size_t NAME_CHARS = 10;  // beside the warning sign

std::string tileName(int index) {
    return "tile" + std::to_string(index);
}

// Keeps at most chars - 1 bytes and adds the ellipsis: 15 plain letters with a limit of 14 become
// 13 and the ellipsis. Eight two-byte letters are cut at byte 13, which is inside a letter, so the
// cut steps back to 12 and six letters remain. `chars` must be at least 1, or the subtraction
// wraps round.
std::string shortened(const std::string& text, std::size_t chars) {
    if (text.size() <= chars) return text;
    std::size_t cut = chars - 1;
    // Never in the middle of a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "\u2026";
}

void setText(const runtime::DisplayObjectContainer& tile, const char* name,
             const std::string& text) {
    if (auto field = tile.getChild<runtime::TextField>(name)) field->text = text;
}

void setVisible(const runtime::DisplayObjectContainer& parent, const char* name, bool on) {
    if (auto child = parent.getChildByName(name)) child->visible = on;
}

int medalFrame(Medal medal) {
    return medal == Medal::Gold ? 4 : medal == Medal::Silver ? 3 : medal == Medal::Bronze ? 2 : 1;
}

// An error on two lines, broken at the last space of the first where there is one.
std::pair<std::string, std::string> errorLines(const std::string& error) {
    // "unknown wheel type in line" has its last usable space at index 13, giving "unknown wheel"
    // and "type in line". The search includes index 16 itself, so a first line of exactly 16 bytes
    // can still end at a space.
    if (error.size() <= ERROR_LINE) return {error, ""};
    std::size_t cut = error.rfind(' ', ERROR_LINE);
    // A space in the first half would leave the first line mostly empty, so the text is then cut
    // at the full width, even inside a word.
    if (cut == std::string::npos || cut < ERROR_LINE / 2) cut = ERROR_LINE;
    while (cut > 0 && (static_cast<unsigned char>(error[cut]) & 0xC0) == 0x80) --cut;
    std::string rest = error.substr(cut);
    // The space at the break would otherwise indent the second line.
    if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    return {error.substr(0, cut), shortened(rest, ERROR_LINE)};
}

}  // namespace

// Called once, from the constructor. The listener numbers, 99 for the page button and 100 upwards
// for the tiles, stay clear of those used on the other page.
void LevelSelect::wireCustomPage() {
    customClip->stop();
    for (int i = 0; i < CUSTOM_TILES; ++i) {
        auto tile = customClip->getChild<runtime::Sprite>(tileName(i));
        if (!tile) continue;
        tile->buttonMode = true;
        tile->addEventListener(runtime::MouseEvent::CLICK, runtime::ListenerKey(this, 100 + i),
                               [this, i](runtime::Event&) { playCustom(i); });
    }
    if (auto back = customClip->getChildByName("backBut"))
        back->addEventListener(runtime::MouseEvent::CLICK, this, &LevelSelect::back);
    if (auto page = customClip->getChildByName("pageBut"))
        page->addEventListener(runtime::MouseEvent::CLICK, runtime::ListenerKey(this, 99),
                               [this](runtime::Event&) { showCustomPage(false); });
}

// The list itself does not change after construction, so what a refill picks up is new bests in
// each level's own store and the current notice.
void LevelSelect::fillCustom() {
    for (int i = 0; i < CUSTOM_TILES; ++i) {
        auto tile = customClip->getChild<runtime::MovieClip>(tileName(i));
        if (!tile) continue;
        const bool shown = i < static_cast<int>(custom.size());
        tile->visible = shown;
        // `shown` comes first so that `custom` is not indexed past its end.
        tile->mouseEnabled = shown && custom[i].ok();
        if (!shown) continue;
        const CustomLevel& c = custom[i];
        setVisible(*tile, "warning", !c.ok());
        // Frames count from 1, so theme 0 shows frame 1; frame 13 is the face of a file that did
        // not load.
        if (auto face = tile->getChild<runtime::MovieClip>("face"))
            face->gotoAndStop(c.ok() ? c.level->theme + 1 : 13);
        if (!c.ok()) {
            setText(*tile, "titleTxt", shortened(c.name, NAME_CHARS));
            setText(*tile, "scoreTxt", "");
            setText(*tile, "timeTxt", "");
            const auto [first, second] = errorLines(c.error);
            setText(*tile, "errorTxt", first);
            setText(*tile, "errorTxt2", second);
            if (auto medal = tile->getChild<runtime::MovieClip>("medal")) medal->gotoAndStop(1);
            continue;
        }
        // The record is looked up under the level's theme number, not under its tile index.
        const runtime::LevelRecord r = c.progress->record(c.level->theme);
        setText(*tile, "titleTxt",
                shortened(c.level->title.empty() ? c.name : c.level->title, TITLE_CHARS));
        setText(*tile, "errorTxt", "");
        setText(*tile, "errorTxt2", "");
        setText(*tile, "scoreTxt", r.passed ? "Best " + std::to_string(r.bestScore) : "");
        setText(*tile, "timeTxt", r.passed ? "Time " + TimeText(r.bestSeconds) : "Not passed");
        // The medal limits come from the level itself, not from a level number as on the other
        // page.
        if (auto medal = tile->getChild<runtime::MovieClip>("medal"))
            medal->gotoAndStop(r.passed ? medalFrame(medalFor(c.level->medals, r.bestSeconds)) : 1);
    }
    // Left empty, the text clears an earlier notice. With three files left out it reads "The first
    // 12 files are shown, 3 more are not"; setCustomLeftOut() has to be called before the fill for
    // its count to appear.
    std::string notice;
    if (custom.empty()) notice = "No levels yet: put level files in your levels folder";
    if (customLeftOut > 0)
        notice = "The first " + std::to_string(CUSTOM_TILES) + " files are shown, " +
                 std::to_string(customLeftOut) + " more are not";
    setText(*customClip, "noticeTxt", notice);
}

// While the screen is down this only notes the page for the next open(). While it is up the clips
// are swapped without close(), so the key listener stays in place. Going back to the twelve keeps
// their earlier selection.
void LevelSelect::showCustomPage(bool on) {
    if (on == customPage) return;
    const bool wasOpen = isOpen();
    customPage = on;
    if (!wasOpen) return;
    (on ? clip : customClip)->removeFromParent();
    if (on) {
        fillCustom();
        // On the first level that can be played.
        customSelection = 0;
        // Stops at the last entry when none loaded: two failed files leave the selection on tile
        // 1, and an empty list leaves it on 0.
        while (customSelection + 1 < static_cast<int>(custom.size()) &&
               !custom[customSelection].ok())
            ++customSelection;
        showCustomSelection();
    }
    parent.addChild(on ? customClip : clip);
}

void LevelSelect::showCustomSelection() {
    // An empty list would make the upper bound -1; the max holds it at 0, and the size test below
    // then shows no rim.
    customSelection =
        std::clamp(customSelection, 0, std::max(0, static_cast<int>(custom.size()) - 1));
    for (int i = 0; i < CUSTOM_TILES; ++i)
        if (auto tile = customClip->getChild<runtime::DisplayObjectContainer>(tileName(i)))
            setVisible(*tile, "rim", i == customSelection && i < static_cast<int>(custom.size()));
}

// Enter can arrive here with a failed tile selected, so the entry is checked again. Without a
// `playCustom` choice the screen stays open.
void LevelSelect::playCustom(int index) {
    if (index < 0 || index >= static_cast<int>(custom.size()) || !custom[index].ok()) return;
    if (!choices.playCustom) return;
    customSelection = index;
    close();
    choices.playCustom(index);
}

// Left and Right step freely and rely on showCustomSelection() to clamp, so Left on tile 0 goes to
// -1 and back to 0. The selection may rest on a tile whose file did not load.
void LevelSelect::customKey(int keyCode) {
    switch (keyCode) {
        case runtime::Keyboard::LEFT:
            --customSelection;
            break;
        case runtime::Keyboard::RIGHT:
            ++customSelection;
            break;
        case runtime::Keyboard::UP:
            if (customSelection >= COLUMNS) customSelection -= COLUMNS;
            break;
        case runtime::Keyboard::DOWN:
            // Down moves only if there is a tile right below: from tile 3 of six, 7 is past the
            // end and the selection stays.
            if (customSelection + COLUMNS < static_cast<int>(custom.size()))
                customSelection += COLUMNS;
            break;
        case runtime::Keyboard::ENTER:
        case runtime::Keyboard::SPACE:
            // Returns at once, since the choice may have discarded this object and the redraw
            // below would touch its members.
            return playCustom(customSelection);
        default:
            return;
    }
    showCustomSelection();
}

}  // namespace rolvanes::game
